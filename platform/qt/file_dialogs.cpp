/*
 * Opening and saving share one routine that builds a QFileDialog from the request inside
 * run_on_main, so a calling worker thread blocks until the user has answered. The chosen path
 * comes back through a local that the lambda captures by reference, which is sound only because
 * that call waits. A cancelled dialog yields an empty optional.
 */
#include "platform/qt/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/qt/application.h"

namespace platform::qt {

namespace {

// "Bessel files" with "*b.dat;*.bcf;*.fbb" becomes "Bessel files (*b.dat *.bcf *.fbb)".
// "*.*" matches every name, as it does for the dialog these filters were written for;
// in Qt it would match only names with a dot.
QString name_filter(const FileFilter& filter) {
  QStringList patterns;
  for (const QString& p : QString::fromStdString(filter.patterns).split(';', Qt::SkipEmptyParts)) {
    const QString pattern = p.trimmed();
    patterns << (pattern == "*.*" ? QStringLiteral("*") : pattern);
  }
  return QString::fromStdString(filter.name) + " (" + patterns.join(' ') + ")";
}

std::optional<std::string> run_dialog(const FileDialogRequest& request, bool save) {
  std::optional<std::string> result;
  run_on_main([&] {
    ensure_application();
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.file_must_exist ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    if (save && !request.prompt_overwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const auto& f : request.filters) filters << name_filter(f);
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      // filter_index counts from 1: with three filters, 0 selects the first and 9 the third. The
      // check for an empty list must come first, since std::clamp needs an upper bound not below
      // 1.
      const int index = std::clamp(request.filter_index, 1, static_cast<int>(filters.size()));
      dialog.selectNameFilter(filters[index - 1]);
    }
    const QFileInfo initial(QString::fromStdString(request.initial_name));
    // An explicit folder wins over one within the initial name. Without it, "maps/a.dat" opens the
    // absolute path of "maps", and only "a.dat" is preselected.
    if (!request.initial_folder.empty()) {
      dialog.setDirectory(QString::fromStdString(request.initial_folder));
    } else if (request.initial_name.find('/') != std::string::npos) {
      dialog.setDirectory(initial.absolutePath());
    }
    if (!request.initial_name.empty()) dialog.selectFile(initial.fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      result = dialog.selectedFiles().front().toStdString();
    }
  });
  return result;
}

}  // namespace

std::optional<std::string> QtFileDialogs::open_file(const FileDialogRequest& request) {
  return run_dialog(request, false);
}

std::optional<std::string> QtFileDialogs::save_file(const FileDialogRequest& request) {
  return run_dialog(request, true);
}

}  // namespace platform::qt
