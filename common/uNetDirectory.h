#pragma once
// The network directory ([NET] Directory of the program INI file) holds the password file
// "<BaseName>data.txt". Both programs' settings windows change it with a directory edit, and
// choosing another directory moves the password file there through these routines.
#include <QString>

// The outcome of moving the password file to another network directory.
struct PasswordFileMove {
    enum class Result {
        Moved,     // copied, verified, recorded in [NET] Directory and removed from the old directory
        NothingToMove, // the old directory holds no password file: the new directory may be taken as it is
        Refused,   // nothing moved: the old file stays where it was and the old directory stays in force
    };
    Result result = Result::Refused;
    // What the user is to be told (empty when there is nothing to tell): why nothing moved, or
    // that the old file could not be removed after a successful move.
    QString message;
};

// Moves "<BaseName>data.txt" from one directory to another: the copy is written beside the
// target under a temporary name, compared with the original byte for byte, put in place, and
// the new directory is written to [NET] Directory of the INI file; only then is the old file
// deleted. Anything that fails before that leaves the old file and the INI file as they were.
// The same directory (also spelled differently) is refused with a message. The caller handles
// an exactly equal text (nothing to do) before calling.
PasswordFileMove MovePasswordFile(const QString &oldDirectory, const QString &newDirectory,
                                  const QString &baseName, const QString &iniPath);

// What both settings windows do after their directory edit's browse dialog: choosing the same
// text does nothing; otherwise the password file is moved (MovePasswordFile). A refused move is
// shown as an error and gives false: the edit keeps the old directory, so the key written when
// the window closes still names the directory that holds the file. A move that could not
// remove the old file is shown as a warning.
bool ChooseNetDirectory(const QString &oldDirectory, const QString &newDirectory, const QString &baseName,
                        const QString &iniPath);
