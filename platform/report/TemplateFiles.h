#pragma once
// Where templates live. A template is a file named like the template with ".pts" added, in a
// folder of the program directory. Forms (documents, invoices) and reports each have a pair of
// folders: the user's own ("FormulářeV/", "SestavyV/") is searched first, so a template edited
// by the user hides the delivered one of the same name ("Formuláře/", "Sestavy/"), which stays
// as it was delivered. Folder and file names are matched ignoring letter case.
#include <QString>

namespace report {

enum class Folder { Forms, Reports };

// A user folder (may be empty: there is none) and a standard folder, relative to the program
// directory or absolute.
struct FolderPair {
    QString user;
    QString standard;
};

FolderPair folderPair(Folder folder);

// The file name of a template: name + ".pts", unless the name already ends with ".pts" (in any
// letter case).
QString templateFileName(const QString &name);

// Whether a name can be a template's: not empty, no folder separators, not "." or "..". Names
// come from the database (document type names, report titles), so they never lead out of the
// template folders.
bool isTemplateName(const QString &name);

// The template's file: in the user folder when it is there, else in the standard folder; empty
// when neither holds it or the name cannot be a template's.
QString findTemplate(const FolderPair &folders, const QString &name);
QString findTemplate(Folder folder, const QString &name);

// Where an edited template is saved: the user folder (the standard one when the pair has no
// user folder). The folder may not exist yet.
QString userTemplatePath(const FolderPair &folders, const QString &name);
QString userTemplatePath(Folder folder, const QString &name);

} // namespace report
