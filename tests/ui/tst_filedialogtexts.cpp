#include "FileDialogApi.h"
#include "FileListTexts.h"
#include "GreekTexts.h"
#include "SampleRom.h"
#include "TestWait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

const QString Filter = QStringLiteral("SNES\0*.smc;*.sfc;*.fig\0\0");

// Every text a person can see in the dialog, with where it was found.
struct SeenText {
    QString where;
    QString text;
};

void addText(QList<SeenText> &seen, const QString &where, const QString &text) {
    if (!text.isEmpty())
        seen.append({where, text});
}

void addModel(QList<SeenText> &seen, const QString &where, const QAbstractItemModel *model,
              const QModelIndex &parent, int depth) {
    if (!model || depth > 2)
        return;
    for (int column = 0; column < model->columnCount(parent); ++column)
        for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
            addText(seen, where + QStringLiteral(" header"),
                    model->headerData(column, Qt::Horizontal, role).toString());
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex cell = model->index(row, column, parent);
            for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                addText(seen, QStringLiteral("%1 cell %2,%3").arg(where).arg(row).arg(column),
                        cell.data(role).toString());
            if (column == 0)
                addModel(seen, where, model, cell, depth + 1);
        }
}

QList<SeenText> textsOf(QFileDialog *dialog) {
    QList<SeenText> seen;
    addText(seen, QStringLiteral("title"), dialog->windowTitle());
    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    widgets.prepend(dialog);
    for (QWidget *widget : widgets) {
        const QString name = QString::fromLatin1(widget->metaObject()->className()) +
                             QLatin1Char(' ') + widget->objectName();
        addText(seen, name + QStringLiteral(" tooltip"), widget->toolTip());
        addText(seen, name + QStringLiteral(" what's this"), widget->whatsThis());
        addText(seen, name + QStringLiteral(" status tip"), widget->statusTip());
        addText(seen, name + QStringLiteral(" accessible name"), widget->accessibleName());
        if (auto *label = qobject_cast<QLabel *>(widget))
            addText(seen, name, label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            addText(seen, name, button->text());
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            addText(seen, name, edit->text());
            addText(seen, name + QStringLiteral(" placeholder"), edit->placeholderText());
        }
        if (auto *box = qobject_cast<QComboBox *>(widget))
            addModel(seen, name, box->model(), box->rootModelIndex(), 0);
        if (auto *view = qobject_cast<QAbstractItemView *>(widget))
            addModel(seen, name, view->model(), view->rootIndex(), 0);
        if (auto *header = qobject_cast<QHeaderView *>(widget))
            for (int section = 0; section < header->count(); ++section)
                addText(seen, name + QStringLiteral(" section"),
                        header->model()->headerData(section, header->orientation()).toString());
        for (QAction *action : widget->actions()) {
            addText(seen, name + QStringLiteral(" action"), action->text());
            addText(seen, name + QStringLiteral(" action tooltip"), action->toolTip());
        }
    }
    for (QAction *action : dialog->findChildren<QAction *>()) {
        addText(seen, QStringLiteral("action ") + action->objectName(), action->text());
        addText(seen, QStringLiteral("action tooltip ") + action->objectName(), action->toolTip());
        if (action->menu())
            for (QAction *entry : action->menu()->actions())
                addText(seen, QStringLiteral("menu entry"), entry->text());
    }
    return seen;
}

// The Latin letters that may show: names and paths of what is on disk, the filter's
// patterns, the system's name and unit symbols.
QString withoutAllowedLatin(QString text, const QStringList &names) {
    QStringList allowed = names;
    allowed << QStringLiteral("*.smc") << QStringLiteral("*.sfc") << QStringLiteral("*.fig")
            << QStringLiteral("SNES");
    std::sort(allowed.begin(), allowed.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &word : allowed)
        text.remove(word);
    static const QRegularExpression units(QStringLiteral("\\b(bytes?|[KMGT]i?B|[kKMGT]B|B)\\b"));
    text.remove(units);
    return text;
}

// An open dialog's record on the folder, with this filter list and the filter in force.
OpenFileNameRecord recordFor(const QString &folder, const QString &filter, qint32 filterIndex) {
    OpenFileNameRecord record;
    record.lStructSize = 76;
    record.lpstrFilter = filter;
    record.nFilterIndex = filterIndex;
    record.lpstrFile = QString(261, QChar(0));
    record.nMaxFile = 260;
    record.lpstrFileTitle = QString(260, QLatin1Char(' '));
    record.nMaxFileTitle = 260;
    record.lpstrInitialDir = folder;
    return record;
}

// Runs the real open dialog on the record; look() sees it once it is up, in its detailed view
// with the folder's rows read, and the dialog is cancelled afterwards. False when no dialog
// came or the call did not end as a cancel.
bool lookAtDialog(OpenFileNameRecord &record, int rows,
                  const std::function<void(QFileDialog *, QTreeView *)> &look) {
    bool looked = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || looked)
            return;
        looked = true;
        timer.stop();
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        dialog->setViewMode(QFileDialog::Detail);
        if (tree && QTest::qWaitFor(
                        [&] {
                            return tree->model()->rowCount(tree->rootIndex()) == rows &&
                                   !tree->model()
                                        ->index(0, 3, tree->rootIndex())
                                        .data()
                                        .toString()
                                        .isEmpty();
                        },
                        TestWaitMs))
            look(dialog, tree);
        dialog->reject();
    });
    timer.start();
    const int result = qtFileDialogs().GetOpenFileNameA(record);
    return looked && result == 0;
}

} // namespace

class TestFileDialogTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        installGreekTexts(*QCoreApplication::instance());
    }

    // A person opening a ROM meets Greek only: in the file list and its columns, the dates
    // and sizes, the types of the files, the buttons, their tooltips and every menu.
    void everyTextIsGreek() {
        QTemporaryDir root;
        const QString folder = QDir(root.path()).canonicalPath();
        QVERIFY(SampleRom::write(folder + QStringLiteral("/level pack.sfc")));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("backups")));
        QFile other(folder + QStringLiteral("/notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("notes\n") > 0);
        other.close();

        OpenFileNameRecord record = recordFor(folder, Filter, 1);
        QList<SeenText> seen;
        QVERIFY(lookAtDialog(record, 2,
                             [&](QFileDialog *dialog, QTreeView *) { seen = textsOf(dialog); }));

        const QStringList names{folder,
                                QDir::toNativeSeparators(folder),
                                root.path(),
                                QStringLiteral("level pack.sfc"),
                                QStringLiteral("backups"),
                                QStringLiteral("notes.txt"),
                                QDir::rootPath(),
                                QDir::homePath(),
                                QDir(QDir::homePath()).dirName()};
        static const QRegularExpression latin(QStringLiteral("\\p{Latin}"));
        QStringList english;
        for (const SeenText &text : seen) {
            // The path parts of the folder tree are names on disk too.
            QStringList allowed = names;
            for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
                allowed << part;
            if (withoutAllowedLatin(text.text, allowed).contains(latin))
                english << text.where + QStringLiteral(": ") + text.text;
        }
        english.removeDuplicates();
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QLatin1Char('\n'))));
        // The walk saw the columns, a date and the ROM's type, not only the buttons.
        QVERIFY(seen.size() > 40);
    }

    // What the open dialog's detailed list shows in its type column for each file, and the
    // filter as the list of types shows it.
    void theListShowsEachFilesType() {
        QTemporaryDir root;
        const QString folder = QDir(root.path()).canonicalPath();
        const QHash<QString, QString> types{{"level pack.sfc", "Εικόνα παιχνιδιού SNES"},
                                            {"ΠΙΣΤΕΣ.SMC", "Εικόνα παιχνιδιού SNES"},
                                            {"copier.fig", "Εικόνα παιχνιδιού SNES"},
                                            {"notes.xyz", "Αρχείο xyz"}};
        for (auto it = types.begin(); it != types.end(); ++it)
            QVERIFY(SampleRom::write(folder + QLatin1Char('/') + it.key()));

        // The editor's own filter, and all files as a second so that every file shows.
        OpenFileNameRecord record =
            recordFor(folder, QStringLiteral("SNES\0*.smc;*.sfc;*.fig\0Όλα τα αρχεία\0*.*\0\0"), 2);
        QHash<QString, QString> shown;
        QStringList filters;
        QString chosenFilter;
        QVERIFY(lookAtDialog(record, int(types.size()), [&](QFileDialog *dialog, QTreeView *tree) {
            for (int row = 0; row < int(types.size()); ++row) {
                const QModelIndex name = tree->model()->index(row, 0, tree->rootIndex());
                shown.insert(name.data().toString(), name.siblingAtColumn(2).data().toString());
            }
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            if (!box)
                return;
            for (int i = 0; i < box->count(); ++i)
                filters << box->itemText(i);
            box->setCurrentIndex(0);
            chosenFilter = box->currentText();
        }));
        QCOMPARE(shown, types);
        QCOMPARE(filters, QStringList({"SNES", "Όλα τα αρχεία"}));
        QCOMPARE(chosenFilter, QStringLiteral("SNES"));
    }

    // As the dialog first opens, every cell of the list reads whole and every column shows:
    // the widest size, a ROM's type and a date with two-digit day, month and hour after noon,
    // in the Greek the list writes them in.
    void everyCellReadsWholeAsTheDialogOpens() {
        QTemporaryDir root;
        const QString folder = QDir(root.path()).canonicalPath();
        const QDateTime evening(QDate(2024, 12, 28), QTime(22, 58));
        // One byte short of a mebibyte: "1024,00 KiB".
        const QList<std::pair<QString, qint64>> files{{QStringLiteral("Επίπεδα 1-50.smc"), 1048575},
                                                      {QStringLiteral("δοκιμή.sfc"), 524800}};
        for (const auto &[name, size] : files) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
            QVERIFY(file.setFileTime(evening, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir(folder).mkdir(QStringLiteral("Αντίγραφα")));

        OpenFileNameRecord record = recordFor(folder, Filter, 1);
        QStringList cut;
        int rowsSeen = 0;
        QVERIFY(lookAtDialog(record, 3, [&](QFileDialog *, QTreeView *tree) {
            const QHeaderView *header = tree->header();
            const QFontMetrics metrics = tree->fontMetrics();
            const int margin =
                tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
            for (int column = 0; column < header->count(); ++column) {
                // What the view itself measures its rows to need, the icon included.
                const int needed =
                    static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(column);
                if (needed > header->sectionSize(column))
                    cut << QStringLiteral("column %1 needs %2 px, has %3")
                               .arg(column)
                               .arg(needed)
                               .arg(header->sectionSize(column));
                if (header->sectionViewportPosition(column) + header->sectionSize(column) >
                    tree->viewport()->width())
                    cut << QStringLiteral("column %1 ends past the list's right edge").arg(column);
            }
            for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row, ++rowsSeen)
                for (int column = 1; column < header->count(); ++column) {
                    const QModelIndex cell = tree->model()->index(row, column, tree->rootIndex());
                    const QString text = cell.data().toString();
                    const int room = tree->visualRect(cell).width() - 2 * margin;
                    if (metrics.horizontalAdvance(text) > room)
                        cut << QStringLiteral("\"%1\" in %2 px").arg(text).arg(room);
                }
            if (tree->horizontalScrollBar()->maximum() > 0)
                cut << QStringLiteral("the list scrolls sideways");
        }));
        QCOMPARE(rowsSeen, 3);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A type is told by the name in the list alone. A name is not a path: read as one, it
    // would name whatever file of that name the current folder holds.
    void typeComesFromTheNameAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("a ROM image") << "level pack.SFC"
                                     << "Εικόνα παιχνιδιού SNES";
        QTest::newRow("a type the system names in Greek") << "report.pdf"
                                                          << "Έγγραφο PDF";
        QTest::newRow("a type without Greek") << "notes.xyz"
                                              << "Αρχείο xyz";
        QTest::newRow("no suffix, a PDF of that name in the current folder") << "notes"
                                                                             << "Αρχείο";
    }
    void typeComesFromTheNameAlone() {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QTemporaryDir current;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current.path()));
        QFile pdf(QStringLiteral("notes"));
        QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n%\xE2\xE3\n") > 0);
        pdf.close();
        const QString shown = FileListTexts::typeName(name);
        QDir::setCurrent(before);
        QCOMPARE(shown, type);
    }
};

QTEST_MAIN(TestFileDialogTexts)
#include "tst_filedialogtexts.moc"
