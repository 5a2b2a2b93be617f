#pragma once
// Desktop notes: yellow notes on the main window's list, each a panel "OTAPan<n>" with a title
// bar "OTATop<n>" (its creation time; dragging it moves the note), a close box "OTADel<n>" and
// a memo "OTAtxt<n>" (Tag 99) with the text, which takes only what the notes file can hold. The notes are kept in "stickers.ini" of the program
// folder: [Stickers] Count, and [Sticker<k>] Text (CR LF written "#13", a tab "#9"), Caption,
// Top, Left for k = 1 .. Count. The main window reads them after the login dialog and writes
// the visible ones when it closes.
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

class QWidget;

// The number of the last note made; names the controls of the next one.
extern int StickerCount;

// A note as the notes file keeps it.
struct StickerNote {
    int Left = 100;
    int Top = 100;
    QString Text; // line breaks as CR LF
    QString Caption;
    bool Visible = true;
    friend bool operator==(const StickerNote &, const StickerNote &) = default;
};

// The sections of the notes file that hold notes: "Sticker<n>" for n from 1 to count,
// by number (sections beyond count, or of no note, are left out).
std::map<int, QString> PresentStickerSections(const QStringList &sections, int count);

// The notes of the file, in the order of their numbers; *lastNumber (when given) the highest
// number present, 0 without notes.
std::vector<StickerNote> ReadStickersFile(const QString &path, int *lastNumber = nullptr);
// Rewrites the file with the visible notes, numbered from 1: the whole file or nothing. Raises
// kv::IniError, saying which file and that it was left as it was.
void WriteStickersFile(const QString &path, const std::vector<StickerNote> &notes);

// The notes shown on a widget (the main window's list). The controls are children of that
// widget and live as long as it does; a deleted note is only hidden.
class StickerBoard : public QObject {
    Q_OBJECT
public:
    explicit StickerBoard(QWidget *host);

    // StickerCount + 1 names the new note's controls; the panel at (left, top) of the host.
    QWidget *CreateSticker(int left, int top, const QString &text, const QString &title);
    // One note for each, made in order.
    void ShowNotes(const std::vector<StickerNote> &notes);
    // Every note made, in the order they were made, as they stand now (a deleted one not
    // visible).
    std::vector<StickerNote> Notes() const;

public slots:
    // The close box: "Smazat poznámku?"; OK hides the note.
    void StickerDeleteClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_host;
    std::vector<QWidget *> m_panels;
    bool m_dragging = false;
    QPoint m_drag;
};
