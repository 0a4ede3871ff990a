// SPDX-License-Identifier: MIT
#include "gui/ExamplesPlace.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QListView>
#include <QUrl>

namespace ExamplesPlace {

namespace {

// Made when asked for, as the language may change while the program runs (tests switch it).
QString PlaceName() {
    return QCoreApplication::translate("ExamplesPlace", "Príklady");
}

// The side bar keeps each place's address under this role (Qt's own URL model).
constexpr int UrlRole = Qt::UserRole + 1;

void NameThePlace(QAbstractItemModel* Model, const QUrl& Url) {
    for (int Row = 0; Row < Model->rowCount(); ++Row) {
        const QModelIndex Index = Model->index(Row, 0);
        if (Index.data(UrlRole).toUrl() == Url && Index.data().toString() != PlaceName())
            Model->setData(Index, PlaceName());
    }
}

} // namespace

QString Folder() {
    // Installed: bin/../share/vendax/examples, wherever the prefix is.
    QStringList Candidates{QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/vendax/examples")};
#ifdef VENDAX_INSTALLED_EXAMPLES
    Candidates << QStringLiteral(VENDAX_INSTALLED_EXAMPLES);
#endif
#ifdef VENDAX_SOURCE_EXAMPLES
    Candidates << QStringLiteral(VENDAX_SOURCE_EXAMPLES);
#endif
    for (const QString& Candidate : Candidates) {
        const QFileInfo Info(Candidate);
        if (Info.isDir())
            return QDir::cleanPath(Info.absoluteFilePath());
    }
    return {};
}

void AddTo(QFileDialog* Dialog) {
    const QString Path = Folder();
    if (Path.isEmpty())
        return;
    const QUrl Url = QUrl::fromLocalFile(Path);
    // Qt remembers the side bar between runs, for every program of the user. A copy of
    // the examples that another build or an older installation left there would show
    // beside ours under its folder's plain name.
    QList<QUrl> Urls;
    for (const QUrl& Place : Dialog->sidebarUrls()) {
        const QFileInfo Info(Place.toLocalFile());
        const bool OtherExamples =
            Place != Url && Info.fileName() == QLatin1String("examples") &&
            QFileInfo::exists(Info.filePath() + QStringLiteral("/sucet.tsk"));
        if (!OtherExamples)
            Urls << Place;
    }
    if (!Urls.contains(Url))
        Urls << Url;
    Dialog->setSidebarUrls(Urls);
    // The side bar names a place after its folder and names it again whenever the
    // folder changes on disk; the examples keep their Slovak name each time.
    auto* Sidebar = Dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    if (!Sidebar || !Sidebar->model())
        return;
    QAbstractItemModel* Model = Sidebar->model();
    NameThePlace(Model, Url);
    QObject::connect(Model, &QAbstractItemModel::dataChanged, Dialog,
                     [Model, Url] { NameThePlace(Model, Url); });
    QObject::connect(Model, &QAbstractItemModel::rowsInserted, Dialog,
                     [Model, Url] { NameThePlace(Model, Url); });
}

} // namespace ExamplesPlace
