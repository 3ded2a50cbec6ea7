/*
 * Checks the text and the error number that the editor reports for a failure, by building the
 * failure by hand and comparing the wording exactly or by its beginning. The helpers fill a
 * RomFailure, romError() wraps it in an EditorError, and onFile() builds the sentence that
 * errorDescription() should return for it. The save tests feed such an error into a SaveReport and
 * compare the longer message from failedSaveText(). Table-driven tests come in pairs: the slot
 * ending in _data supplies rows, and Qt Test runs its partner once per row. The system error
 * tables are compiled per platform, because the codes differ between Windows and POSIX.
 */
#include "EditorError.h"
#include "ErrorTexts.h"
#include "RomFailure.h"
#include "SaveReport.h"
#include "SystemError.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

namespace {

// Greek letters and a space are in the path on purpose of no row in particular: they pass through
// each message built from it, so a message that mangled non-Latin text would fail the comparison.
const QString Path = QStringLiteral("/πίστες μου/δοκιμή 1.sfc");

// Sets the fields the file failures have in common. The size 0x30000 is 196608 bytes, the figure
// the past-the-end row expects in its text; rows that need another size, or an offset, count or
// limit, set them on the returned copy.
RomFailure failure(RomFailure::Kind kind, RomFailure::Step step) {
    RomFailure f;
    f.kind = kind;
    f.path = Path;
    f.step = step;
    f.size = 0x30000;
    return f;
}

// Builds a failure that came from the operating system. Both the raw code and the cause derived
// from it by systemCause() are stored, so the rows also exercise that mapping, and the raw code
// stays available for messages that show its number.
RomFailure refused(RomFailure::Step step, RomSystemError error) {
    RomFailure f = failure(RomFailure::SystemRefused, step);
    f.systemError = error;
    f.cause = systemCause(error);
    return f;
}

// The number is derived from the failure by errorNumberFor(), not passed in, so comparing number()
// in the tests checks that mapping too. The routine name given here appears in none of the
// expected texts.
EditorError romError(const RomFailure &f) {
    return EditorError(errorNumberFor(f), QStringLiteral("WriteRomBytes"), f);
}

// The message's words for the file, as the user's system writes its paths.
QString onFile(const QString &reason) {
    // The two-argument arg() replaces both markers in one pass and doesn't rescan what it
    // inserted. A "%1" inside the reason therefore survives, and
    // unnamedSystemErrorShowsItsNumber() relies on that to fill in the number afterwards.
    return QStringLiteral("Αρχείο «%1»: %2.").arg(QDir::toNativeSeparators(Path), reason);
}

#ifdef Q_OS_WIN
// The same five names are defined for both platforms, so the rows of errorDescriptions_data() can
// be shared and must produce the same words from different native codes.
constexpr RomSystemError NoEntry = ERROR_FILE_NOT_FOUND;
constexpr RomSystemError Denied = ERROR_ACCESS_DENIED;
constexpr RomSystemError InUse = ERROR_SHARING_VIOLATION;
constexpr RomSystemError Full = ERROR_DISK_FULL;
constexpr RomSystemError Fault = ERROR_IO_DEVICE;
#else
constexpr RomSystemError NoEntry = ENOENT;
constexpr RomSystemError Denied = EACCES;
constexpr RomSystemError InUse = EBUSY;
constexpr RomSystemError Full = ENOSPC;
constexpr RomSystemError Fault = EIO;
#endif

} // namespace

// Lets EditorError be stored in a test table column and fetched back with QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace, and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(EditorError)

// Every message about a failure, word for word as the user reads it.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void errorDescriptions_data() {
        QTest::addColumn<EditorError>("error");
        QTest::addColumn<QString>("text");
        // Qt Test checks a cell's type against its column, so the error numbers have to be plain
        // int values here. String literals are accepted for a QString column and are read as
        // UTF-8.
        QTest::addColumn<int>("number");

        QTest::newRow("missing file")
            << romError(failure(RomFailure::Missing, RomFailure::Open))
            << onFile("το αρχείο δεν υπάρχει") << ErrorNumber::FileNotFound;
        QTest::newRow("not a regular file")
            << romError(failure(RomFailure::NotRegular, RomFailure::Open))
            << onFile("δεν είναι κανονικό αρχείο") << ErrorNumber::PathFileAccess;
        // For this kind, needed carries the upper limit: the text gives the actual size first and
        // then "at most" that limit.
        RomFailure large = failure(RomFailure::TooLarge, RomFailure::Read);
        large.size = 300000000;
        large.needed = 268435968;
        QTest::newRow("too large for an image")
            << romError(large)
            << onFile("είναι πολύ μεγάλο για εικόνα ROM: έχει 300000000 byte, το πολύ 268435968")
            << ErrorNumber::BadFileFormat;
        // Here needed carries the lower limit instead, so the same field reads as "at least"
        // 501241 bytes.
        RomFailure small = failure(RomFailure::TooShortForImage, RomFailure::Read);
        small.size = 1000;
        small.needed = 501241;
        QTest::newRow("too short for the image")
            << romError(small)
            << onFile("είναι πολύ μικρό για εικόνα ROM: έχει 1000 byte, χρειάζονται τουλάχιστον "
                      "501241")
            << ErrorNumber::BadFileFormat;
        // The size stays at the 196608 bytes set by failure(). Offset 0x7A5F8 is 501240, well
        // beyond that end. The message prints sizes and counts in decimal but the position in
        // hexadecimal.
        RomFailure past = failure(RomFailure::PastEnd, RomFailure::Write);
        past.offset = 0x7A5F8;
        past.count = 1;
        QTest::newRow("a field past the end")
            << romError(past)
            << onFile("είναι πολύ μικρό (196608 byte): η θέση 0x7A5F8 με 1 byte βρίσκεται πέρα "
                      "από το τέλος του")
            << ErrorNumber::InputPastEnd;
        // The position shown is where the data ran out, not where the read began: 0xBB7B plus the
        // 5 bytes already read gives 0xBB80.
        RomFailure ended = failure(RomFailure::EndedEarly, RomFailure::Read);
        ended.offset = 0xBB7B;
        ended.count = 34;
        ended.bytesDone = 5;
        QTest::newRow("a read that ends early names where")
            << romError(ended) << onFile("τελείωσε πριν από τη θέση 0xBB80")
            << ErrorNumber::InputPastEnd;
        // Unlike the early end of a read, the text keeps the starting offset 0xBB7B and leaves out
        // the 17 bytes that were written.
        RomFailure stalled = failure(RomFailure::WriteStalled, RomFailure::Write);
        stalled.offset = 0xBB7B;
        stalled.count = 34;
        stalled.bytesDone = 17;
        QTest::newRow("a stalled write names where it began")
            << romError(stalled) << onFile("η εγγραφή στη θέση 0xBB7B έμεινε μισή")
            << ErrorNumber::DiskFull;

        // From here the sentence has two halves: the step chooses the words before the colon and
        // the system's cause those after it. The number follows the cause, so a refused open and a
        // refused size query both give PermissionDenied.
        QTest::newRow("open: missing")
            << romError(refused(RomFailure::Open, NoEntry))
            << onFile("δεν ανοίγει για ανάγνωση και εγγραφή: δεν υπάρχει τέτοιο αρχείο ή φάκελος")
            << ErrorNumber::FileNotFound;
        QTest::newRow("open: denied")
            << romError(refused(RomFailure::Open, Denied))
            << onFile("δεν ανοίγει για ανάγνωση και εγγραφή: δεν επιτρέπεται η εγγραφή σε αυτό")
            << ErrorNumber::PermissionDenied;
        QTest::newRow("size: in use")
            << romError(refused(RomFailure::Size, InUse))
            << onFile("το μέγεθός του δεν διαβάζεται: χρησιμοποιείται από άλλο πρόγραμμα")
            << ErrorNumber::PermissionDenied;
        QTest::newRow("read: device fault")
            << romError(refused(RomFailure::Read, Fault))
            << onFile("η ανάγνωση απέτυχε: σφάλμα εισόδου/εξόδου της συσκευής")
            << ErrorNumber::DeviceIoError;
        QTest::newRow("write: disk full")
            << romError(refused(RomFailure::Write, Full))
            << onFile("η εγγραφή απέτυχε: δεν υπάρχει ελεύθερος χώρος στο δίσκο")
            << ErrorNumber::DiskFull;
        QTest::newRow("close: device fault")
            << romError(refused(RomFailure::Close, Fault))
            << onFile("το κλείσιμο απέτυχε: σφάλμα εισόδου/εξόδου της συσκευής")
            << ErrorNumber::DeviceIoError;

        // The remaining rows concern no ROM file, so their texts lack the file prefix and the
        // number is given directly to the constructor. The offending text is quoted as typed, with
        // the leading zero of "042" kept.
        QTest::newRow("a list text that is no number")
            << EditorError(ErrorNumber::Overflow, "listTextToByte", EditorError::BadListText, "042")
            << "Η τιμή «042» δεν είναι αριθμός από 0 έως 255." << ErrorNumber::Overflow;
        QTest::newRow("a level address that is none")
            << EditorError(ErrorNumber::InvalidArgument, "LevelAddList",
                           EditorError::BadLevelAddress, "BB5G")
            << "Μη έγκυρη διεύθυνση πίστας «BB5G»." << ErrorNumber::InvalidArgument;
        // The 261 in the message is the limit handed in by the caller. It isn't measured from the
        // name, which is why a five-character name serves for this row.
        QTest::newRow("a dialog's file name too long")
            << EditorError(ErrorNumber::InvalidArgument, "OpenSave", EditorError::FileNameTooLong,
                           "α.sfc", 261)
            << "Το όνομα αρχείου «α.sfc» είναι μεγαλύτερο από 261 χαρακτήρες."
            << ErrorNumber::InvalidArgument;
        QTest::newRow("a dialog's filter number too big")
            << EditorError(ErrorNumber::Overflow, "OpenSave", EditorError::FilterIndexTooBig, {},
                           40000)
            << "Ο αριθμός φίλτρου 40000 είναι εκτός ορίων." << ErrorNumber::Overflow;
        // An error made with described() brings its own finished text, which must come back
        // untranslated and unchanged.
        QTest::newRow("the dialog's own cancel error keeps its words")
            << EditorError::described(ErrorNumber::CancelSelected, "Run-time error",
                                      "Cancel was selected")
            << "Cancel was selected" << ErrorNumber::CancelSelected;
    }
    void errorDescriptions() {
        QFETCH(EditorError, error);
        QFETCH(QString, text);
        QFETCH(int, number);
        QCOMPARE(errorDescription(error), text);
        QCOMPARE(error.number(), number);
    }

    // A system error the editor has no words of its own for shows its number, and the
    // system's own words only where the system has them in Greek.
    void unnamedSystemErrorShowsItsNumber() {
#ifdef Q_OS_WIN
        const RomSystemError unnamed = ERROR_NOT_READY;
#else
        const RomSystemError unnamed = ENOEXEC;
#endif
        const QString text = errorDescription(romError(refused(RomFailure::Write, unnamed)));
        // The reason still contains "%1" after onFile(), and chopped(1) drops the closing full
        // stop, since the system's own words may follow the number.
        const QString start = onFile("η εγγραφή απέτυχε: σφάλμα συστήματος %1").chopped(1);
        QVERIFY2(text.startsWith(start.arg(unnamed)), qPrintable(text));
#ifdef Q_OS_WIN
        // The start still holds the two characters "%1", the same length as the two digits of code
        // 21, so the cut falls right after the number. Cutting there also keeps the Latin letters
        // of the file extension out of the search below.
        const QString reason = text.mid(start.size());
        QVERIFY2(!reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(text));
#endif
        // A code without a mapping of its own falls back to the general file access number.
        QCOMPARE(romError(refused(RomFailure::Write, unnamed)).number(),
                 ErrorNumber::PathFileAccess);
    }

    void failedSave_data() {
        // Counts the writes that succeeded before the failure; 0 means the first one failed.
        QTest::addColumn<int>("landed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("unwritten");
        // The level number 7 in these lists comes from the report built in failedSave(). Group
        // size and the helper line belong to a single write, so they move between the lists
        // together.
        QTest::newRow("nothing landed")
            << 0 << "Δεν γράφτηκε τίποτα στο αρχείο."
            << "η πίστα 7, τα κέρματα, τα χτυπήματα του αρχηγού, το μέγεθος ομάδας και η "
               "βοηθητική γραμμή";
        QTest::newRow("the level and the credits landed")
            << 2 << "Γράφτηκαν: η πίστα 7, τα κέρματα."
            << "τα χτυπήματα του αρχηγού, το μέγεθος ομάδας και η βοηθητική γραμμή";
        QTest::newRow("all but the last landed")
            << 3 << "Γράφτηκαν: η πίστα 7, τα κέρματα, τα χτυπήματα του αρχηγού."
            << "το μέγεθος ομάδας και η βοηθητική γραμμή";
    }
    void failedSave() {
        QFETCH(int, landed);
        QFETCH(QString, written);
        QFETCH(QString, unwritten);
        SaveReport report(7);
        // Reports just the last write that landed: for landed = 2 that is the write with value 1.
        // The expected text still names the level and the credits, so done() must imply the
        // earlier writes. With 0 nothing is reported, as there is no write before the first.
        if (landed > 0)
            report.done(SaveReport::Write(landed - 1));
        // The failure is recorded after the successes, and its full sentence is expected in the
        // middle of the message.
        report.failed(romError(refused(RomFailure::Write, Full)));
        QCOMPARE(failedSaveText(report),
                 "Η αποθήκευση δεν ολοκληρώθηκε.\n\n" +
                     onFile("η εγγραφή απέτυχε: δεν υπάρχει ελεύθερος χώρος στο δίσκο") + "\n\n" +
                     written + "\nΔεν γράφτηκαν: " + unwritten +
                     ".\n\nΟι αλλαγές σας παραμένουν στον επεξεργαστή· διορθώστε την αιτία και "
                     "πατήστε ξανά «Σώσε».");
    }

    void successfulSaveHasNoMessage() {
        SaveReport report(1);
        // Reporting the last write with no failure stands for a complete save, and an empty text
        // is what tells the caller there is nothing to show.
        report.done(SaveReport::GroupSizeAndTracking);
        QVERIFY(failedSaveText(report).isEmpty());
    }

#ifndef Q_OS_WIN
    // Every POSIX cause a user meets is worded by the editor in Greek, the same as Windows'
    // codes for the same cause; anything else is its number alone, never the C library's
    // English.
    void posixErrorTexts_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        const QString notFound = QStringLiteral("δεν υπάρχει τέτοιο αρχείο ή φάκελος");
        const QString denied = QStringLiteral("δεν επιτρέπεται η εγγραφή σε αυτό");
        const QString inUse = QStringLiteral("χρησιμοποιείται από άλλο πρόγραμμα");
        const QString full = QStringLiteral("δεν υπάρχει ελεύθερος χώρος στο δίσκο");
        QTest::newRow("ENOENT") << ENOENT << notFound << ErrorNumber::FileNotFound;
        QTest::newRow("ENOTDIR, a folder on the way is a file")
            << ENOTDIR << notFound << ErrorNumber::FileNotFound;
        QTest::newRow("EACCES") << EACCES << denied << ErrorNumber::PermissionDenied;
        QTest::newRow("EPERM") << EPERM << denied << ErrorNumber::PermissionDenied;
        // The wording differs from a denied access, yet the number is the same, so code that looks
        // at the number alone can't tell the two apart.
        QTest::newRow("EROFS, not a permission refusal")
            << EROFS << "βρίσκεται σε μέσο μόνο για ανάγνωση" << ErrorNumber::PermissionDenied;
        QTest::newRow("ETXTBSY") << ETXTBSY << inUse << ErrorNumber::PermissionDenied;
        QTest::newRow("EBUSY") << EBUSY << inUse << ErrorNumber::PermissionDenied;
        QTest::newRow("ENOSPC") << ENOSPC << full << ErrorNumber::DiskFull;
        QTest::newRow("EDQUOT, the quota used up") << EDQUOT << full << ErrorNumber::DiskFull;
        // Has its own words, because the disk may have room left, but shares the number of a full
        // disk.
        QTest::newRow("EFBIG, past the file-size limit")
            << EFBIG << "το αρχείο θα ξεπερνούσε το μέγιστο μέγεθος που επιτρέπει το σύστημα"
            << ErrorNumber::DiskFull;
        QTest::newRow("EIO") << EIO << "σφάλμα εισόδου/εξόδου της συσκευής"
                             << ErrorNumber::DeviceIoError;
        QTest::newRow("EISDIR") << EISDIR << "είναι φάκελος" << ErrorNumber::PathFileAccess;
        QTest::newRow("ENAMETOOLONG")
            << ENAMETOOLONG << "η διαδρομή είναι πολύ μεγάλη" << ErrorNumber::PathFileAccess;
        // EMFILE is the limit of the process and ENFILE that of the whole system; the user reads
        // the same words for both.
        QTest::newRow("EMFILE") << EMFILE << "είναι ανοιχτά πάρα πολλά αρχεία"
                                << ErrorNumber::PathFileAccess;
        QTest::newRow("ENFILE") << ENFILE << "είναι ανοιχτά πάρα πολλά αρχεία"
                                << ErrorNumber::PathFileAccess;
        QTest::newRow("EXDEV, unmapped")
            << EXDEV << QStringLiteral("σφάλμα συστήματος %1").arg(EXDEV)
            << ErrorNumber::PathFileAccess;
        // The expected number is taken from the macro because the value of ELOOP differs between
        // POSIX systems.
        QTest::newRow("ELOOP, unmapped")
            << ELOOP << QStringLiteral("σφάλμα συστήματος %1").arg(ELOOP)
            << ErrorNumber::PathFileAccess;
    }
    void posixErrorTexts() {
        QFETCH(int, error);
        QFETCH(QString, text);
        QFETCH(int, number);
        // The step is fixed to Open, so the words before the colon stay constant and the rows vary
        // in the cause alone.
        const EditorError shown = romError(refused(RomFailure::Open, RomSystemError(error)));
        QCOMPARE(errorDescription(shown), onFile("δεν ανοίγει για ανάγνωση και εγγραφή: " + text));
        QCOMPARE(shown.number(), number);
    }
#endif

#ifdef Q_OS_WIN
    // What the user reads of a Windows error is Greek, or at least its number: never the
    // system's text in another language.
    void windowsErrorTexts_data() {
        QTest::addColumn<quint32>("error");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // The casts are needed because a bare literal is an int and wouldn't match the quint32
        // column.
        QTest::newRow("access denied")
            << quint32(5) << "δεν επιτρέπεται η εγγραφή σε αυτό" << ErrorNumber::PermissionDenied;
        QTest::newRow("sharing violation")
            << quint32(32) << "χρησιμοποιείται από άλλο πρόγραμμα" << ErrorNumber::PermissionDenied;
        QTest::newRow("disk full")
            << quint32(112) << "δεν υπάρχει ελεύθερος χώρος στο δίσκο" << ErrorNumber::DiskFull;
        QTest::newRow("path too long")
            << quint32(206) << "η διαδρομή είναι πολύ μεγάλη" << ErrorNumber::PathFileAccess;
        QTest::newRow("device not ready, unmapped")
            << quint32(21) << "σφάλμα συστήματος 21" << ErrorNumber::PathFileAccess;
        QTest::newRow("network name deleted, unmapped")
            << quint32(64) << "σφάλμα συστήματος 64" << ErrorNumber::PathFileAccess;
    }
    void windowsErrorTexts() {
        QFETCH(quint32, error);
        QFETCH(QString, text);
        QFETCH(int, number);
        const EditorError shown = romError(refused(RomFailure::Open, RomSystemError(error)));
        // Dropping the full stop leaves a prefix that ends in the colon and space, so what remains
        // of the message after it begins with the cause.
        const QString start = onFile("δεν ανοίγει για ανάγνωση και εγγραφή: ").chopped(1);
        const QString reason = errorDescription(shown).mid(start.size());
        // Compares the beginning only, since a full stop follows the cause and an unmapped code
        // may carry the system's Greek words after its number.
        QVERIFY2(reason.startsWith(text), qPrintable(reason));
        QVERIFY2(!reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                 qPrintable(reason));
        QCOMPARE(shown.number(), number);
    }
#endif
};

// Supplies a main() that runs the tests under QCoreApplication, so no display is needed. The moc
// output is included after it because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
