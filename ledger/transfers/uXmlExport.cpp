/*
 * Exports a unit's documents or invoices of a period as XML. Each element table pairs element
 * names with columns, and its order is both the order of ExportSelect's columns and the order of
 * the values Record and Line receive. The ExportWriter constructor writes the prolog and opens the
 * root. WriteExportRows then feeds it one result row at a time (Record per document or invoice,
 * Line per invoice line), and Finish closes the open tags and writes what is left. The writer
 * builds UTF-8 in a buffer, writes it out in pieces at line ends, and keeps a copy of the first
 * lines as a preview.
 */
#include "uXmlExport.h"

#include "common/uGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"

namespace xmlexport {

const std::vector<ExportElement> &DocumentElements()
{
    // Reordering this list reorders both the selected columns and which value lands in which
    // element.
    static const std::vector<ExportElement> elements = {
        {QStringLiteral("CisDokl"), QStringLiteral("dok_cis")},          {QStringLiteral("DatVystaveni"), QStringLiteral("dok_dat")},
        {QStringLiteral("TypDokl"), QStringLiteral("typ_naz")},          {QStringLiteral("ICPartnera"), QStringLiteral("par_ic")},
        {QStringLiteral("Ucel"), QStringLiteral("dok_why")},             {QStringLiteral("CelkemKc"), QStringLiteral("dok_sum")},
        {QStringLiteral("CenaSlovy"), QStringLiteral("dok_slo")},        {QStringLiteral("DPHProc"), QStringLiteral("dok_dph")},
        {QStringLiteral("CenabezDPH"), QStringLiteral("dok_pbd")},       {QStringLiteral("Pokladnik"), QStringLiteral("dok_pok")},
        {QStringLiteral("PlatPodminky"), QStringLiteral("dok_pla")},     {QStringLiteral("Poznamka"), QStringLiteral("dok_poz")},
        {QStringLiteral("ZahrnZaklad"), QStringLiteral("dok_zdp")},      {QStringLiteral("KonstSymbol"), QStringLiteral("dok_ksy")},
        {QStringLiteral("VarSymbol"), QStringLiteral("dok_vsy")},        {QStringLiteral("DatZdPlneni"), QStringLiteral("dok_dzp")},
        {QStringLiteral("DatSplatnosti"), QStringLiteral("dok_dsp")},    {QStringLiteral("DatUhrady"), QStringLiteral("dok_duh")},
        {QStringLiteral("UcKod"), QStringLiteral("uck_naz")},            {QStringLiteral("Ucet"), QStringLiteral("uct_tit")},
        {QStringLiteral("UcetCislo"), QStringLiteral("uct_cis")},        {QStringLiteral("UcetMena"), QStringLiteral("uct_men")},
    };
    return elements;
}

const std::vector<ExportElement> &InvoiceElements()
{
    // typ_naz appears twice, so NazevFak and TypFaktury carry the same value.
    static const std::vector<ExportElement> elements = {
        {QStringLiteral("CisFaktury"), QStringLiteral("fak_cis")},       {QStringLiteral("DatVydani"), QStringLiteral("fak_dvy")},
        {QStringLiteral("DatSplatnosti"), QStringLiteral("fak_dsp")},    {QStringLiteral("DatZdPlneni"), QStringLiteral("fak_dzd")},
        {QStringLiteral("NazevFak"), QStringLiteral("typ_naz")},         {QStringLiteral("ICPartnera"), QStringLiteral("par_ic")},
        {QStringLiteral("CenaCelkemBezDPH"), QStringLiteral("fak_ccb")}, {QStringLiteral("CenaCelkemSDPH"), QStringLiteral("fak_ccs")},
        {QStringLiteral("CenaCelkemDan"), QStringLiteral("fak_ccd")},    {QStringLiteral("Poznamka"), QStringLiteral("fak_poz")},
        {QStringLiteral("TypFaktury"), QStringLiteral("typ_naz")},       {QStringLiteral("IC"), QStringLiteral("fak_ic")},
        {QStringLiteral("DIC"), QStringLiteral("fak_dic")},              {QStringLiteral("Ulice"), QStringLiteral("fak_uli")},
        {QStringLiteral("PSC"), QStringLiteral("fak_psc")},              {QStringLiteral("Obec"), QStringLiteral("fak_obe")},
        {QStringLiteral("MaxDPH"), QStringLiteral("fak_max")},           {QStringLiteral("MinDPH"), QStringLiteral("fak_min")},
        {QStringLiteral("Uhrada"), QStringLiteral("fak_uhr")},           {QStringLiteral("Dodani"), QStringLiteral("fak_dod")},
        {QStringLiteral("KonstSymbol"), QStringLiteral("fak_ksy")},      {QStringLiteral("Ucet"), QStringLiteral("uct_tit")},
        {QStringLiteral("UcetCislo"), QStringLiteral("uct_cis")},        {QStringLiteral("UcetMena"), QStringLiteral("uct_men")},
        {QStringLiteral("Banka"), QStringLiteral("ban_tit")},            {QStringLiteral("KodBanka"), QStringLiteral("ban_kod")},
    };
    return elements;
}

const std::vector<ExportElement> &InvoiceLineElements()
{
    static const std::vector<ExportElement> elements = {
        {QStringLiteral("RadekText"), QStringLiteral("rad_txt")},         {QStringLiteral("RadekMnozstvi"), QStringLiteral("rad_mno")},
        {QStringLiteral("RadekDPH"), QStringLiteral("rad_dan")},          {QStringLiteral("RadekCenasDPH"), QStringLiteral("rad_cdp")},
        {QStringLiteral("RadekCenabezDPH"), QStringLiteral("rad_cbd")},   {QStringLiteral("RadekCenaZaKus"), QStringLiteral("rad_cks")},
        {QStringLiteral("RadekPoznamka"), QStringLiteral("rad_poz")},
    };
    return elements;
}

QString RootName(ExportKind kind)
{
    return kind == ExportKind::Documents ? QStringLiteral("Doklady") : QStringLiteral("Faktury");
}

QString RecordName(ExportKind kind)
{
    return kind == ExportKind::Documents ? QStringLiteral("Doklad") : QStringLiteral("Faktura");
}

namespace {

QString columnsOf(const std::vector<ExportElement> &elements)
{
    QStringList columns;
    for (const ExportElement &e : elements)
        columns << e.column;
    return columns.join(QStringLiteral(", "));
}

} // namespace

BoundStatement ExportSelect(ExportKind kind, int unitId, const QDate &from, const QDate &to)
{
    BoundStatement s;
    if (kind == ExportKind::Documents) {
        // Only documents with status '1' are exported. Newest come first, and documents of the
        // same day are ordered by key descending.
        s.sql = QStringLiteral("select ") + columnsOf(DocumentElements())
                + QStringLiteral(" from t_doklady left join t_partneri on par_gid = dok_par_gid"
                                 " inner join t_def on def_gid = dok_def_gid inner join t_typ on typ_gid = def_typ_gid"
                                 " inner join t_ucty on uct_gid = dok_uct_gid left join t_uckody on uck_gid = dok_uck_gid"
                                 " where dok_uni_gid = ? and dok_sta = '1' and dok_dat >= ? and dok_dat <= ?"
                                 " order by dok_dat desc, dok_gid desc");
    } else {
        // fak_gid comes last, after the header and line columns, where WriteExportRows reads it to
        // tell invoices apart. The inner join with t_radky leaves out invoices without lines. The
        // order by fak_gid then rad_gid keeps each invoice's lines together and in order.
        s.sql = QStringLiteral("select ") + columnsOf(InvoiceElements()) + QStringLiteral(", ") + columnsOf(InvoiceLineElements())
                + QStringLiteral(", fak_gid from t_faktury left join t_partneri on par_gid = fak_par_gid"
                                 " left join t_ucty on uct_gid = fak_uct_gid left join t_banky on ban_gid = uct_ban_gid"
                                 " inner join t_def on def_gid = fak_def_gid inner join t_typ on typ_gid = def_typ_gid"
                                 " inner join t_radky on rad_fak_gid = fak_gid"
                                 " where fak_uni_gid = ? and fak_dvy >= ? and fak_dvy <= ?"
                                 " order by fak_dvy desc, fak_gid desc, rad_gid");
    }
    // Both ends of the period are included.
    s.params = {BoundKey(unitId), QVariant(from), QVariant(to)};
    return s;
}

// Example: "a", U+0001, "<b" becomes "a&lt;b". The control character is dropped and '<' is
// escaped.
QString EscapeXmlText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'\r':
            // A parser turns a bare CR (and CR LF) into LF; as a reference it comes back as it was.
            out += QStringLiteral("&#13;");
            break;
        case u'\t':
        case u'\n':
            out += c;
            break;
        default:
            // Every code below 0x20 except tab, LF and CR is dropped, as are U+FFFE and U+FFFF.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                break; // no XML document may hold it
            if (c.isSurrogate()) {
                // A valid pair is copied as one character, and i steps past its low half.
                if (c.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
                    out += c;
                    out += value[++i];
                }
                break; // a lone half is no character
            }
            out += c;
        }
    }
    return out;
}

namespace {

// Pieces of the output gathered before a write.
constexpr qsizetype kWriteBytes = 256 * 1024;
// Rows between two calls of the progress.
constexpr int kProgressRows = 500;

// Whether the value goes into the file as it is: nothing to escape and no line break.
bool plainValue(const QString &value)
{
    // Tabs and line breaks also take the slower path, as do any surrogates, so that lone halves
    // are dropped there.
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == u'&' || u == u'<' || u == u'>' || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
            return false;
    }
    return true;
}

} // namespace

ExportWriter::ExportWriter(ExportKind kind, QIODevice &out, int previewLines)
    : m_out(out), m_kind(kind), m_previewLines(previewLines)
{
    // The extra room above the flush threshold lets the buffer take the line that crosses it
    // without growing.
    m_buffer.reserve(kWriteBytes + 64 * 1024);
    append(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    endLine();
    tagLine(0, false, RootName(kind));
}

void ExportWriter::append(QStringView text)
{
    // UTF-8 straight into the buffer.
    const qsizetype at = m_buffer.size();
    // Room for the worst-case UTF-8 length is made first, then the buffer is cut back to the end
    // the encoder reports.
    m_buffer.resize(at + m_utf8.requiredSpace(text.size()));
    m_buffer.resize(m_utf8.appendToBuffer(m_buffer.data() + at, text) - m_buffer.constData());
}

void ExportWriter::indent(int tabs)
{
    for (int i = 0; i < tabs; ++i)
        m_buffer.append('\t');
}

void ExportWriter::tagLine(int tabs, bool closing, const QString &name)
{
    indent(tabs);
    m_buffer.append(closing ? "</" : "<", closing ? 2 : 1);
    append(name);
    m_buffer.append('>');
    endLine();
}

void ExportWriter::appendValue(const QString &value)
{
    if (plainValue(value)) {
        append(value);
        return;
    }
    // The file's line ends are CR LF, a value's own line breaks too (a CR of its own is written
    // as a reference, so a reader gets back exactly the stored text).
    QString escaped = EscapeXmlText(value);
    // m_lines also counts a value's inner line breaks, so it stays the file's real line count.
    const qsizetype breaks = escaped.count(u'\n');
    if (breaks > 0) {
        escaped.replace(u'\n', QStringLiteral("\r\n"));
        m_lines += breaks;
    }
    append(escaped);
}

void ExportWriter::endLine()
{
    m_buffer.append("\r\n", 2);
    ++m_lines;
    // Flushing only here means every piece written ends at a line end, at roughly kWriteBytes or a
    // little more.
    if (m_buffer.size() >= kWriteBytes)
        flush();
}

void ExportWriter::element(int tabs, const ExportElement &e, const QString &value)
{
    // An empty value writes no element at all, not even an empty one.
    if (value.isEmpty())
        return;
    indent(tabs);
    m_buffer.append('<');
    append(e.name);
    m_buffer.append('>');
    appendValue(value);
    m_buffer.append("</", 2);
    append(e.name);
    m_buffer.append('>');
    endLine();
}

void ExportWriter::Record(const QStringList &values)
{
    // A record stays open until the next Record or Finish, so the Line calls between them land
    // inside it.
    if (m_recordOpen)
        tagLine(1, true, RecordName(m_kind));
    tagLine(1, false, RecordName(m_kind));
    m_recordOpen = true;
    const std::vector<ExportElement> &elements = m_kind == ExportKind::Documents ? DocumentElements() : InvoiceElements();
    // Values beyond the table are ignored, and missing ones leave their elements out.
    for (size_t k = 0; k < elements.size() && k < size_t(values.size()); ++k)
        element(2, elements[k], values[qsizetype(k)]);
}

void ExportWriter::Line(const QStringList &values)
{
    static const QString line = QStringLiteral("Radek");
    tagLine(2, false, line);
    const std::vector<ExportElement> &elements = InvoiceLineElements();
    for (size_t k = 0; k < elements.size() && k < size_t(values.size()); ++k)
        element(3, elements[k], values[qsizetype(k)]);
    tagLine(2, true, line);
}

bool ExportWriter::Finish()
{
    // The open record and then the root are closed, and whatever is buffered is written. The
    // result is false if any write failed.
    if (m_recordOpen)
        tagLine(1, true, RecordName(m_kind));
    m_recordOpen = false;
    tagLine(0, true, RootName(m_kind));
    flush();
    return !m_failed;
}

void ExportWriter::flush()
{
    // The preview takes its lines from the first bytes.
    if (!m_previewCut && m_previewLines > 0) {
        // The buffer always ends at a line end here, so only whole lines go into the preview.
        // taken counts the lines already kept by earlier flushes.
        qsizetype at = 0;
        qint64 taken = m_preview.count('\n');
        while (at < m_buffer.size() && taken < m_previewLines) {
            const qsizetype end = m_buffer.indexOf('\n', at);
            if (end < 0)
                break;
            m_preview.append(m_buffer.constData() + at, end + 1 - at);
            at = end + 1;
            ++taken;
        }
        // The preview is cut once the limit is reached with more bytes behind it. A limit met
        // exactly at a buffer's end is marked cut by the next flush that has bytes.
        m_previewCut = taken >= m_previewLines && at < m_buffer.size();
    } else if (m_previewLines <= 0 && !m_buffer.isEmpty()) {
        m_previewCut = true;
    }
    // After one failed write nothing more is written. Only fully written pieces count in
    // BytesWritten, and the buffer is emptied either way.
    if (!m_failed && !m_buffer.isEmpty()) {
        if (m_out.write(m_buffer) != m_buffer.size())
            m_failed = true;
        else
            m_written += m_buffer.size();
    }
    m_buffer.resize(0);
}

QString ExportWriter::ErrorString() const
{
    return m_out.errorString();
}

QString ExportWriter::PreviewText() const
{
    // CR LF is shown as LF, and the final line break is dropped.
    QString text = QString::fromUtf8(m_preview);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

bool WriteExportRows(ExportKind kind, db::Query &query, ExportWriter &writer, const std::function<bool(qint64 bytes)> &progress)
{
    const int header = int(kind == ExportKind::Documents ? DocumentElements().size() : InvoiceElements().size());
    const int lineFields = int(InvoiceLineElements().size());
    QStringList values;
    // The same list is refilled for every row; Record and Line use it before the next call.
    auto texts = [&query, &values](int first, int count) -> const QStringList & {
        values.clear();
        for (int f = first; f < first + count; ++f)
            values << query.Fields(f).AsString();
        return values;
    };
    bool stopped = false;
    bool first = true;
    qint64 invoice = 0;
    for (int rows = 1; !query.Eof() && !writer.Failed(); query.Next(), ++rows) {
        if (kind == ExportKind::Documents) {
            writer.Record(texts(0, header));
        } else {
            // The key sits right after the header and line columns, as ExportSelect places
            // fak_gid. A new invoice record starts whenever it changes.
            const qint64 key = query.Fields(header + lineFields).AsInteger();
            if (first || key != invoice)
                writer.Record(texts(0, header));
            first = false;
            invoice = key;
            writer.Line(texts(header, lineFields));
        }
        // Progress is called every 500 rows with the bytes already flushed, not those still
        // buffered. A false answer stops the loop, yet the file is still closed properly below.
        if (progress && rows % kProgressRows == 0 && !progress(writer.BytesWritten())) {
            stopped = true;
            break;
        }
    }
    query.Close();
    // The query is closed and the writer finished even after a stop or a failed write. Either of
    // them makes the result false.
    return writer.Finish() && !stopped;
}

QString CheckPeriod(const QString &fromText, const QString &toText, QDate *from, QDate *to)
{
    // Only whether each text parses as a date is checked. *from and *to change only when both do,
    // and an empty result means the period was accepted.
    const QDate first = kv::ParseDateText(fromText), last = kv::ParseDateText(toText);
    if (!first.isValid())
        return Translate(QStringLiteral("Zadejte platné datum od (dd.mm.rrrr)."));
    if (!last.isValid())
        return Translate(QStringLiteral("Zadejte platné datum do (dd.mm.rrrr)."));
    *from = first;
    *to = last;
    return {};
}

} // namespace xmlexport
