// SPDX-License-Identifier: MIT
#include "gui/FileDialogs.h"

#include "gui/ExamplesPlace.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace FileDialogs {

namespace {

// Qt's file dialogs read their history, side bar, column widths and last folder from the
// user's QtProject.conf when they are made and write them back when they go; every Qt
// program of the user shares that file. This program keeps no settings, and a side bar
// that another program (or another build of this one) left there must not show here. Qt
// offers no switch for it, so the user's own settings of the process are pointed at a
// place where no file can ever be read or made.
void RememberNothing() {
    static const bool Done = [] {
        const QString Nowhere = QStringLiteral("/dev/null");
        for (const QSettings::Format Format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(Format, QSettings::UserScope, Nowhere);
        return true;
    }();
    (void)Done;
}

// Qt writes the sizes and dates of the detail view in the system's locale (on a desktop
// without a language set: "139 bytes", "9 May 2024"), not in the default one that the rest
// of the dialog follows; between the files and the views they are written again in the
// default locale.
class LocalDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& Index, int Role) const override {
        const auto* Files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (Role != Qt::DisplayRole || !Files)
            return QIdentityProxyModel::data(Index, Role);
        const QModelIndex File = mapToSource(Index);
        if (Index.column() == SizeColumn && !Files->isDir(File))
            return QLocale().formattedDataSize(Files->size(File));
        if (Index.column() == DateColumn)
            return QLocale().toString(Files->lastModified(File), QLocale::ShortFormat);
        return QIdentityProxyModel::data(Index, Role);
    }

private:
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

// Qt sizes the detail columns for English samples ("mp3Folder", "10/29/81 02:02PM"); the
// Slovak type names and dates are longer. The columns widen to what the folder shown holds,
// once its files have been looked at (their kinds come in a while after their names).
void FitColumns(QFileDialog* Dialog) {
    auto* Tree = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* Model = Dialog->findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (!Tree || !Model)
        return;
    auto* Later = new QTimer(Tree);
    Later->setSingleShot(true);
    Later->setInterval(50);
    // The names no wider than Qt makes them (a long one is cut, as before), so that the
    // columns after them stay in view in a folder of short names.
    const int NameWidth = Tree->columnWidth(0);
    QObject::connect(Later, &QTimer::timeout, Tree, [Tree, NameWidth] {
        Tree->resizeColumnToContents(0);
        Tree->setColumnWidth(0, std::min(Tree->columnWidth(0), NameWidth));
        for (int Column = 1; Column < Tree->header()->count(); ++Column)
            Tree->resizeColumnToContents(Column);
    });
    const auto Refit = [Later] { Later->start(); };
    QObject::connect(Model, &QFileSystemModel::directoryLoaded, Later, Refit);
    QObject::connect(Model, &QAbstractItemModel::dataChanged, Later, Refit);
    Refit();
}

// The side bar starts as wide as Qt's English names need; "Príklady" is wider.
void FitSideBar(QFileDialog* Dialog) {
    auto* Splitter = Dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
    const QAbstractItemView* Sidebar = Dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    if (!Splitter || !Sidebar || Splitter->count() != 2)
        return;
    const int Wanted = Sidebar->sizeHintForColumn(0) + 2 * Sidebar->frameWidth() +
                       Sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QList<int> Sizes = Splitter->sizes();
    if (Sizes[0] >= Wanted)
        return;
    Sizes[1] = std::max(0, Sizes[1] - (Wanted - Sizes[0]));
    Sizes[0] = Wanted;
    Splitter->setSizes(Sizes);
}

} // namespace

QFileDialog* Make(QWidget* Owner, const QString& Name, const QString& Title,
                  const QStringList& Filters, const QString& Suffix, QFileDialog::AcceptMode Mode) {
    RememberNothing();
    auto* Dialog = new QFileDialog(Owner, Title);
    Dialog->setObjectName(Name);
    Dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    Dialog->setAcceptMode(Mode);
    Dialog->setNameFilters(Filters);
    Dialog->setDefaultSuffix(Suffix);
    Dialog->setProxyModel(new LocalDetails(Dialog));
    ExamplesPlace::AddTo(Dialog);
    FitSideBar(Dialog);
    FitColumns(Dialog);
    return Dialog;
}

QString AskSaveName(QWidget* Owner, const QString& Name, const QString& Title,
                    const QString& Suggested, const QString& Filter, const QString& Suffix) {
    std::unique_ptr<QFileDialog> Dialog(
        Make(Owner, Name, Title, {Filter}, Suffix, QFileDialog::AcceptSave));
    Dialog->setFileMode(QFileDialog::AnyFile);
    const QFileInfo Offered(Suggested);
    if (Offered.isAbsolute())
        Dialog->setDirectory(Offered.absolutePath());
    Dialog->selectFile(Offered.fileName());
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty())
        return {};
    return QFileInfo(Dialog->selectedFiles().constFirst()).absoluteFilePath();
}

} // namespace FileDialogs
