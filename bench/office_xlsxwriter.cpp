// The reference for office_xlsx: libxlsxwriter writing the same sheet from values it is handed
// already typed (numbers, dates with the format "dd.mm.yyyy", amounts with "#,##0.00", UTF-8
// texts). A program of its own: libxlsxwriter's zip functions share their names with QuaZip's,
// so the two cannot live in one process.
#include "OfficeSheet.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace officebench;

void BM_LibXlsxWriter_Write(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const std::vector<Value> &v = sheetValues();
    char folder[] = "/tmp/xlsxwriter-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/sheet.xlsx";
    for (auto _ : state) {
        lxw_workbook *workbook = workbook_new(path.c_str());
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, "List1");
        lxw_format *dateFormat = workbook_add_format(workbook);
        format_set_num_format(dateFormat, "dd.mm.yyyy");
        lxw_format *amountFormat = workbook_add_format(workbook);
        format_set_num_format(amountFormat, "#,##0.00");
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < Columns; ++c) {
                const Value &cell = v[size_t(r) * Columns + c];
                switch (ColumnKinds[c]) {
                case Kind::Number:
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, nullptr);
                    break;
                case Kind::Amount:
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, amountFormat);
                    break;
                case Kind::Date: {
                    lxw_datetime date = {cell.year, cell.month, cell.day, 0, 0, 0};
                    worksheet_write_datetime(sheet, lxw_row_t(r), lxw_col_t(c), &date, dateFormat);
                    break;
                }
                case Kind::Text:
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cell.text.c_str(), nullptr);
                    break;
                }
            }
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("libxlsxwriter failed");
    }
    unlink(path.c_str());
    rmdir(folder);
    state.SetItemsProcessed(state.iterations() * rows * Columns);
}

} // namespace

BENCHMARK(BM_LibXlsxWriter_Write)->Arg(FullRows)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
