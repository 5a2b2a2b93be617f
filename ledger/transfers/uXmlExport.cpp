#include "uXmlExport.h"

#include "common/uGlot.h"
#include "platform/db/Database.h"
#include "platform/ui/DateEdit.h"

#include <map>

namespace xmlexport {

const std::vector<ExportElement> &DocumentElements()
{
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
        s.sql = QStringLiteral("select ") + columnsOf(DocumentElements())
                + QStringLiteral(" from t_doklady left join t_partneri on par_gid = dok_par_gid"
                                 " inner join t_def on def_gid = dok_def_gid inner join t_typ on typ_gid = def_typ_gid"
                                 " inner join t_ucty on uct_gid = dok_uct_gid left join t_uckody on uck_gid = dok_uck_gid"
                                 " where dok_uni_gid = ? and dok_sta = '1' and dok_dat >= ? and dok_dat <= ?"
                                 " order by dok_dat desc, dok_gid desc");
    } else {
        s.sql = QStringLiteral("select ") + columnsOf(InvoiceElements()) + QStringLiteral(", ") + columnsOf(InvoiceLineElements())
                + QStringLiteral(", fak_gid from t_faktury left join t_partneri on par_gid = fak_par_gid"
                                 " left join t_ucty on uct_gid = fak_uct_gid left join t_banky on ban_gid = uct_ban_gid"
                                 " inner join t_def on def_gid = fak_def_gid inner join t_typ on typ_gid = def_typ_gid"
                                 " inner join t_radky on rad_fak_gid = fak_gid"
                                 " where fak_uni_gid = ? and fak_dvy >= ? and fak_dvy <= ?"
                                 " order by fak_dvy desc, fak_gid desc, rad_gid");
    }
    s.params = {BoundKey(unitId), QVariant(from), QVariant(to)};
    return s;
}

std::vector<ExportRecord> ReadExportRecords(ExportKind kind, db::Query &query)
{
    std::vector<ExportRecord> records;
    std::map<qint64, size_t> invoiceRecord; // an invoice's key -> its record
    const int header = int(kind == ExportKind::Documents ? DocumentElements().size() : InvoiceElements().size());
    const int lineFields = int(InvoiceLineElements().size());
    auto texts = [&query](int first, int count) {
        QStringList values;
        for (int f = first; f < first + count; ++f)
            values << query.Fields(f).AsString();
        return values;
    };
    for (; !query.Eof(); query.Next()) {
        if (kind == ExportKind::Documents) {
            records.push_back({texts(0, header), {}});
            continue;
        }
        const qint64 key = query.Fields(header + lineFields).AsInteger();
        auto [at, isNew] = invoiceRecord.emplace(key, records.size());
        if (isNew)
            records.push_back({texts(0, header), {}});
        records[at->second].lines.push_back(texts(header, lineFields));
    }
    query.Close();
    return records;
}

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
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                break; // no XML document may hold it
            if (c.isSurrogate()) {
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

void addFields(QStringList &lines, const QString &indent, const std::vector<ExportElement> &elements, const QStringList &values)
{
    for (size_t k = 0; k < elements.size() && k < size_t(values.size()); ++k) {
        const QString &value = values[qsizetype(k)];
        if (value.isEmpty())
            continue;
        const QString &name = elements[k].name;
        lines << indent + u'<' + name + u'>' + EscapeXmlText(value) + QStringLiteral("</") + name + u'>';
    }
}

} // namespace

QStringList ExportXmlLines(ExportKind kind, const std::vector<ExportRecord> &records)
{
    const QString root = RootName(kind), record = RecordName(kind);
    const QString tab(u'\t');
    QStringList lines = {QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"), u'<' + root + u'>'};
    for (const ExportRecord &r : records) {
        lines << tab + u'<' + record + u'>';
        addFields(lines, tab + tab, kind == ExportKind::Documents ? DocumentElements() : InvoiceElements(), r.values);
        for (const QStringList &line : r.lines) {
            lines << tab + tab + QStringLiteral("<Radek>");
            addFields(lines, tab + tab + tab, InvoiceLineElements(), line);
            lines << tab + tab + QStringLiteral("</Radek>");
        }
        lines << tab + QStringLiteral("</") + record + u'>';
    }
    lines << QStringLiteral("</") + root + u'>';
    return lines;
}

QString CheckPeriod(const QString &fromText, const QString &toText, QDate *from, QDate *to)
{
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
