#pragma once
// A line edit for a file name with a browse button beside it, the file counterpart of
// DirectoryEdit (the same signals and order): the file dialog starts in the folder of the edit's
// file with that file chosen, offers the name filters given, and takes a new name as well as an
// existing one (a backup is written to the name chosen).
#include "DirectoryEdit.h"

#include <QStringList>

namespace kv {

class FileNameEdit : public DirectoryEdit {
    Q_OBJECT
public:
    explicit FileNameEdit(QWidget *parent = nullptr);

    // "Zálohy (*.gbk)" and the like; all files when empty.
    QStringList Filters() const { return m_filters; }
    void SetFilters(const QStringList &filters) { m_filters = filters; }

protected:
    void PrepareDialog(QFileDialog &dialog) const override;

private:
    QStringList m_filters;
};

} // namespace kv
