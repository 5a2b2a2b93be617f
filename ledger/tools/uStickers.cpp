/*
 * Keeps desktop notes in an INI file and shows them as movable panels on a host widget.
 * ReadStickersFile picks out the Sticker<n> sections that exist up to the stored Count.
 * StickerBoard::ShowNotes builds one panel for each visible note. Notes reads the panels back, and
 * WriteStickersFile renumbers the visible ones into a fresh file that replaces the old one. The
 * global StickerCount only grows, so all four controls of a panel share one numeric suffix, and
 * the delete slot and Notes find a panel's parts by that suffix.
 */
#include "uStickers.h"

#include "common/uGlot.h"
#include "platform/os/FileReplace.h"
#include "platform/os/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>

// It is incremented before use in CreateSticker, so the first note gets suffix 1; nothing here
// resets it, so suffixes stay unique across boards.
int StickerCount = 0;

namespace {

// Markers written in place of CR LF and tab, so a note's text fits on one INI value line.
const QString CrLfMark = QStringLiteral("#13");
const QString TabMark = QStringLiteral("#9");
constexpr int MemoTag = 99;

// The notes' controls by their number: the seventh character on of a control's name.
QString numberOf(const QObject *control)
{
    // Example: "OTADel12" gives "12", which then finds "OTAPan12", "OTATop12" and "OTAtxt12".
    return control->objectName().mid(6);
}

} // namespace

std::map<int, QString> PresentStickerSections(const QStringList &sections, int count)
{
    // Names are matched case-insensitively after trimming, and at most nine digits keep toInt from
    // overflowing. The section string is kept as the file spells it, so the reads below use that
    // exact name.
    static const QRegularExpression note(QStringLiteral("^Sticker([0-9]{1,9})$"), QRegularExpression::CaseInsensitiveOption);
    std::map<int, QString> present;
    for (const QString &section : sections) {
        const QRegularExpressionMatch m = note.match(section.trimmed());
        if (!m.hasMatch())
            continue;
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= count)
            present.emplace(n, section);
    }
    return present;
}

std::vector<StickerNote> ReadStickersFile(const QString &path, int *lastNumber)
{
    const kv::IniFile ini(path);
    // Only the notes the file holds, numbered 1..Count: a huge Count costs nothing.
    const std::map<int, QString> present =
        PresentStickerSections(ini.ReadSections(), ini.ReadInteger(QStringLiteral("Stickers"), QStringLiteral("Count"), 0));
    if (lastNumber)
        *lastNumber = present.empty() ? 0 : present.rbegin()->first;
    std::vector<StickerNote> notes;
    for (const auto &[n, section] : present) {
        StickerNote note;
        // A missing Left or Top falls back to 100, the same as StickerNote's defaults.
        note.Left = ini.ReadInteger(section, QStringLiteral("Left"), 100);
        note.Top = ini.ReadInteger(section, QStringLiteral("Top"), 100);
        note.Text = ini.ReadString(section, QStringLiteral("Text")).replace(CrLfMark, QStringLiteral("\r\n")).replace(TabMark, QStringLiteral("\t"));
        note.Caption = ini.ReadString(section, QStringLiteral("Caption"));
        notes.push_back(note);
    }
    return notes;
}

void WriteStickersFile(const QString &path, const std::vector<StickerNote> &notes)
{
    // The new file is written whole beside the old one and then takes its place: a note the file
    // cannot hold, a full disk or a folder that cannot be written leave the old file, and every
    // note in it, as it was.
    const QFileInfo target(path);
    const auto failed = [&](const QString &reason) {
        return kv::IniError(QStringLiteral("Poznámky nelze uložit do souboru %1: %2\nSoubor poznámek zůstal, jak byl; změny poznámek se neuložily.")
                                .arg(QDir::toNativeSeparators(target.absoluteFilePath()), reason));
    };
    // The temporary file is made in the target's own folder, next to the file it will replace.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".stickers-XXXXXX.ini")));
    if (!temp.open())
        throw failed(temp.errorString());
    // It is closed at once because only its name is needed, since IniFile writes to it by path.
    // temp still owns it and removes it on any throw below.
    temp.close();
    try {
        kv::IniFile ini(temp.fileName());
        int k = 0;
        for (const StickerNote &note : notes) {
            if (!note.Visible)
                continue;
            ++k;
            const QString section = QStringLiteral("Sticker%1").arg(k);
            ini.WriteInteger(section, QStringLiteral("Top"), note.Top);
            ini.WriteInteger(section, QStringLiteral("Left"), note.Left);
            QString text = note.Text;
            text.replace(QStringLiteral("\r\n"), CrLfMark).replace(u'\n', CrLfMark).replace(u'\t', TabMark);
            ini.WriteString(section, QStringLiteral("Text"), text);
            ini.WriteString(section, QStringLiteral("Caption"), note.Caption);
        }
        // Count is written last and equals the sections written; with no visible note it is 0 and
        // no Sticker section exists.
        ini.WriteInteger(QStringLiteral("Stickers"), QStringLiteral("Count"), k);
    } catch (const kv::IniError &e) {
        throw failed(e.Message());
    }
    QString error;
    if (!kv::ReplaceFile(temp.fileName(), path, &error))
        throw failed(error);
    // Auto-removal is turned off only once the replace has succeeded.
    temp.setAutoRemove(false);
}

StickerBoard::StickerBoard(QWidget *host) : QObject(host), m_host(host) {}

QWidget *StickerBoard::CreateSticker(int left, int top, const QString &text, const QString &title)
{
    // Pre-increment: a new note always takes an unused number, even when earlier panels were
    // hidden.
    const QString n = QString::number(++StickerCount);

    auto *panel = new QFrame(m_host);
    panel->setObjectName(QStringLiteral("OTAPan") + n);
    panel->setAutoFillBackground(true);
    // The selector is the panel's own name, so the yellow background and border apply to this
    // panel alone and not to its bar or memo.
    panel->setStyleSheet(QStringLiteral("#OTAPan%1 { background: #FFFF00; border: 1px solid #A0A000; }").arg(n));
    // Every note starts at 200 by 100 pixels; only its position comes from the caller.
    panel->setGeometry(left, top, 200, 100);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *bar = new QLabel(title, panel);
    bar->setObjectName(QStringLiteral("OTATop") + n);
    bar->setFixedHeight(20);
    bar->setIndent(4);
    // The hand over the title bar says it drags the note.
    bar->setCursor(Qt::PointingHandCursor);
    // eventFilter takes the bar's parent widget as the panel it moves.
    bar->installEventFilter(this);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    barRow->addStretch();
    auto *close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("OTADel") + n);
    close->setText(QStringLiteral("X"));
    close->setAutoRaise(true);
    close->setFixedSize(20, 20);
    // NoFocus keeps a click on the close box from taking focus away from the memo being typed in.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, &StickerBoard::StickerDeleteClick);
    barRow->addWidget(close);
    column->addWidget(bar);

    auto *memo = new QPlainTextEdit(panel);
    memo->setObjectName(QStringLiteral("OTAtxt") + n);
    memo->setProperty("Tag", MemoTag);
    memo->setFrameShape(QFrame::NoFrame);
    memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: black; }"));
    // The file form uses CR LF, but the editor gets LF only; Notes converts the text back.
    memo->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The notes file is WIN1250: a character it cannot hold is refused as it is typed.
    kv::CleanMemoTyping(*memo, true);
    column->addWidget(memo);

    // m_panels keeps every panel made, hidden ones too; this is how Notes can report a deleted
    // note with Visible false.
    m_panels.push_back(panel);
    panel->show();
    panel->raise();
    return panel;
}

void StickerBoard::ShowNotes(const std::vector<StickerNote> &notes)
{
    for (const StickerNote &note : notes)
        if (note.Visible)
            CreateSticker(note.Left, note.Top, note.Text, note.Caption);
}

std::vector<StickerNote> StickerBoard::Notes() const
{
    std::vector<StickerNote> notes;
    for (const QWidget *panel : m_panels) {
        const QString n = numberOf(panel);
        // A part that cannot be found gives an empty text or caption instead of a null
        // dereference.
        const auto *memo = panel->findChild<QPlainTextEdit *>(QStringLiteral("OTAtxt") + n);
        const auto *bar = panel->findChild<QLabel *>(QStringLiteral("OTATop") + n);
        StickerNote note;
        note.Left = panel->x();
        note.Top = panel->y();
        // LF from the editor goes back to CR LF.
        note.Text = memo ? memo->toPlainText().replace(u'\n', QStringLiteral("\r\n")) : QString();
        note.Caption = bar ? bar->text() : QString();
        // A note of a window that is not shown (yet) counts as long as nobody deleted it.
        note.Visible = !panel->isHidden();
        notes.push_back(note);
    }
    return notes;
}

void StickerBoard::StickerDeleteClick()
{
    // sender() is the clicked close button; when the slot is called directly it is null and
    // nothing happens.
    QObject *box = sender();
    if (!box)
        return;
    // The panel is looked up among the host's children by the button's number.
    QWidget *panel = m_host->findChild<QWidget *>(QStringLiteral("OTAPan") + numberOf(box));
    if (!panel)
        return;
    if (kv::MessageDlg(Translate(QStringLiteral("Smazat poznámku?")), kv::MsgKind::Warning, kv::Buttons::OkCancel) == kv::Button::Ok)
        panel->hide();
}

bool StickerBoard::eventFilter(QObject *watched, QEvent *event)
{
    auto *bar = qobject_cast<QWidget *>(watched);
    // Only title bars are filtered here, so the watched widget's parent is its panel; an object
    // without a parent widget is passed on.
    QWidget *panel = bar ? bar->parentWidget() : nullptr;
    if (!panel)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // A single drag state serves every note, because only one bar can hold the pressed mouse
        // at a time; returning true keeps the press from the bar.
        m_dragging = true;
        m_drag = mouse->position().toPoint();
        panel->raise();
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            // The bar moves with the note: the mouse's offset from where it was pressed is the move.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Example: pressed at (30, 10) in the bar and now at (45, 12): the panel moves by (15,
            // 2), and the bar's point under the mouse is back at (30, 10).
            panel->move(panel->pos() + at - m_drag);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            // The release is consumed only when it ends a drag; any other release goes on to the
            // bar.
            m_dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
