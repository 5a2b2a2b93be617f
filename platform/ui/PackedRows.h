#pragma once
// Rows of texts kept compactly, for lists of hundreds of thousands of rows: the cells of a row
// one after another in UTF-8, each with its length, the rows gathered in blocks and every full
// block compressed. A row is read back by unpacking its block; the last few blocks read stay
// unpacked, so painting a screen of rows or a walk from the first row to the last unpacks each
// block once. Rows are only appended; the texts read back are exactly those appended.
#include "platform/os/PackedBlocks.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace kv {

class PackedRows {
public:
    void Append(const QStringList &cells);
    qsizetype Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }

    // The cells of a row; Cell gives an empty text past the row's last cell.
    QStringList Row(qsizetype row) const;
    QString Cell(qsizetype row, int col) const;

private:
    static constexpr qsizetype kBlockRows = 128;

    void closeBlock();
    // The row's bytes: its block unpacked (or the open block), at the row's start.
    const char *rowBytes(qsizetype row) const;

    PackedBlocks m_blocks;             // the full blocks
    QByteArray m_open;                // the block being filled
    std::vector<quint32> m_openStarts;
    qsizetype m_size = 0;
};

} // namespace kv
