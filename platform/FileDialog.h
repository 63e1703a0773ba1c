#pragma once

#include <QFileDialog>

namespace vrx {

// The toolkit's own file dialog, whatever the desktop offers, so that it
// speaks the program's language; its dates and sizes come in the program's
// locale too, where the toolkit's file model writes them in the machine's.
class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    FileDialog(QWidget* parent, const QString& caption, const QString& directory, const QString& filter = {});

    // The file chosen to be written, or empty when the user cancelled.
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& directory,
                                const QString& filter);
    // The folder chosen, or empty when the user cancelled.
    static QString existingDirectory(QWidget* parent, const QString& caption, const QString& directory);

private:
    QString chosen();
};

}  // namespace vrx
