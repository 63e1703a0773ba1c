/*
 * Shows Qt's own file dialog with a proxy model between the file system model and the view, which
 * rewrites the date and size columns in the program's default locale. The static functions set up
 * a dialog, run it modally and return the path.
 */
#include "platform/FileDialog.h"

#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace vrx {

namespace {

// The file model's columns that it writes in the machine's locale.
enum Column { Size = 1, DateModified = 3 };

class LocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only displayed text is replaced; icons, alignment and other roles pass through, as does
        // everything when the source is no file system model.
        if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == DateModified)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        // Folders fall through to the model's own text, since they have no file size to format.
        if (index.column() == Size && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

FileDialog::FileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
    // The proxy works only in Qt's widget dialog; a native one would ignore it. The dialog owns
    // the proxy as its parent.
    setOption(QFileDialog::DontUseNativeDialog);
    setProxyModel(new LocaleColumns(this));
}

QString FileDialog::chosen() { return exec() == QDialog::Accepted ? selectedFiles().value(0) : QString(); }

QString FileDialog::saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                 const QString& filter) {
    FileDialog dialog(parent, caption, directory, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return dialog.chosen();
}

QString FileDialog::existingDirectory(QWidget* parent, const QString& caption, const QString& directory) {
    FileDialog dialog(parent, caption, directory);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return dialog.chosen();
}

}  // namespace vrx
