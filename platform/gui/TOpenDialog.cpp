#include "TOpenDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "Cp1252.h"

namespace {

// "*.ADS" also matches kuh.ads, since file names of ADIS data come in either case, and
// "*.*" matches names without a dot too.
QString Pattern(const QString& pattern) {
    QStringList parts;
    for (const QString& p : pattern.split(u';', Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (t == u"*.*") {
            parts << QStringLiteral("*");
            continue;
        }
        QString out;
        for (QChar c : t) {
            if (c.isLetter() && c.toLower() != c.toUpper()) {
                out += u'[' + QString(c.toUpper()) + QString(c.toLower()) + u']';
            } else {
                out += c;
            }
        }
        parts << out;
    }
    return parts.join(u' ');
}

}  // namespace

bool TOpenDialog::Execute() {
    QFileDialog dialog(owner_);
    // The toolkit's own dialog: identical everywhere, and it leaves nothing on
    // the disk that another desktop's native dialog might.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + Pattern(parts[i + 1]) + u')';
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[FilterIndex - 1]);
    if (!InitialDir.empty()) dialog.setDirectory(QFile::decodeName(InitialDir.c_str()));
    Files.clear();
    if (dialog.exec() != QDialog::Accepted) return false;
    for (const QString& file : dialog.selectedFiles())
        Files.push_back(QFile::encodeName(file).toStdString());
    return !Files.empty();
}
