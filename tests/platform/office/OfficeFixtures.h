#pragma once
// Hand-written templates in the form the office applications save them, for the office tests.
#include <QByteArray>

namespace officetest {

// An invoice workbook as a spreadsheet application saves it: sheet "Faktura" with a title merged
// over A1:C1 (bold, 14 pt) from the shared texts, a rich-text caption in A2, a header row with a
// yellow fill and borders in row 4, price cells B5:B7 in the format "#,##0.00 Kč", a total
// =SUM(B5:B7) in B8 and a shared formula =B8*2 over C8:C9, column widths, a print area, page
// set-up and a calculation chain; and a second sheet "Šablona" holding a block "2;3" in A1, the
// fields "##NAZEV" and "##CENA" in A2 and B2 and the formula =B2*2 in C2, each sheet with its
// print area. With a chart sheet "Graf" between the two.
QByteArray invoiceTemplate(bool withChartSheet = false);

// A contract document as a word processor saves it: the fields <JMENO>, <ADRESA> and <CENA>, the
// first of them split over three runs with a spelling mark between, <JMENO> again in the header,
// <CENA> in a table cell, a text box holding <JMENO>, and a paragraph with a tab.
QByteArray contractTemplate();

} // namespace officetest
