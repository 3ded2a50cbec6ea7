/*
 * Checks the wording that causeWords returns for a system cause, in English and in Greek. The data
 * rows pair a cause and a kind of access with the two expected texts, and one slot compares both.
 * A second slot covers the cause Other, where the text is built from the error number. The
 * expected sentences are compared whole, so a change of wording has to be made here as well.
 */
#include "FailureWords.h"

#include <QRegularExpression>
#include <QtTest>

// The words both programs show for a system cause: each cause worded in both languages, the
// Greek free of any Latin letter, the English plain ASCII, and an unknown error its number.
class TestFailureWords : public QObject {
    Q_OBJECT

private slots:
    // Cause and access travel as int, since a QtTest column needs a type known to Qt's meta-object
    // system; the test casts them back to their enums.
    void everyCauseInBothLanguages_data() {
        QTest::addColumn<int>("cause");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("greek");
        const int reading = int(AccessKind::Reading);
        const int writing = int(AccessKind::Writing);
        // The texts come in as UTF-8 bytes and are decoded here, which the Greek ones depend on.
        const auto row = [](const char *name, SystemCause cause, int access, const char *english,
                            const char *greek) {
            QTest::newRow(name) << int(cause) << access << QString::fromUtf8(english)
                                << QString::fromUtf8(greek);
        };
        row("not found", SystemCause::NotFound, reading, "no such file or folder",
            "δεν υπάρχει τέτοιο αρχείο ή φάκελος");
        // Denied access has two rows because the Greek sentence depends on the access, writing or
        // reading, while the English one is the same for both. Other causes have one row with one
        // kind of access.
        row("denied, writing", SystemCause::AccessDenied, writing, "permission denied",
            "δεν επιτρέπεται η εγγραφή σε αυτό");
        row("denied, reading", SystemCause::AccessDenied, reading, "permission denied",
            "δεν επιτρέπεται η ανάγνωσή του");
        row("read-only medium", SystemCause::ReadOnlyMedium, writing,
            "it is on a read-only file system", "βρίσκεται σε μέσο μόνο για ανάγνωση");
        row("in use", SystemCause::InUse, writing, "another program is using or locking it",
            "χρησιμοποιείται από άλλο πρόγραμμα");
        row("disk full", SystemCause::DiskFull, writing,
            "there is no free space on the disk (or the quota is used up)",
            "δεν υπάρχει ελεύθερος χώρος στο δίσκο");
        row("file too large", SystemCause::FileTooLarge, writing,
            "the file would be larger than the system allows",
            "το αρχείο θα ξεπερνούσε το μέγιστο μέγεθος που επιτρέπει το σύστημα");
        row("device fault", SystemCause::DeviceFault, reading, "input/output error of the device",
            "σφάλμα εισόδου/εξόδου της συσκευής");
        row("a folder", SystemCause::IsFolder, writing, "it is a folder", "είναι φάκελος");
        row("path too long", SystemCause::PathTooLong, writing, "the path is too long",
            "η διαδρομή είναι πολύ μεγάλη");
        row("invalid name", SystemCause::InvalidName, writing, "the name is not valid",
            "το όνομα δεν είναι έγκυρο");
        row("too many open files", SystemCause::TooManyOpenFiles, reading,
            "too many files are open", "είναι ανοιχτά πάρα πολλά αρχεία");
    }
    void everyCauseInBothLanguages() {
        QFETCH(int, cause);
        QFETCH(int, access);
        QFETCH(QString, english);
        QFETCH(QString, greek);
        // The error number is 0 here: for a cause that has its own words the expected texts
        // contain no number.
        const auto words = [&](WordsLanguage language) {
            return causeWords(SystemCause(cause), 0, language, AccessKind(access));
        };
        QCOMPARE(words(WordsLanguage::English), english);
        QCOMPARE(words(WordsLanguage::Greek), greek);
        // Looks at the expected text, which the line above has just found equal to the result, so
        // it guards the table against a Latin letter that looks like a Greek one, such as o for ο.
        QVERIFY(!greek.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    }

    // A cause with no words of its own is its number, with the system's words only where they
    // speak the message's language: never "Unknown error", never English inside Greek.
    void anUnmappedErrorIsItsNumber() {
        // The number must appear as plain digits, without group separators, in both languages.
        const RomSystemError unknown = 987654;
        QCOMPARE(causeWords(SystemCause::Other, unknown, WordsLanguage::Greek, AccessKind::Writing),
                 QStringLiteral("σφάλμα συστήματος 987654"));
        QCOMPARE(
            causeWords(SystemCause::Other, unknown, WordsLanguage::English, AccessKind::Writing),
            QStringLiteral("system error 987654"));
    }
};

QTEST_GUILESS_MAIN(TestFailureWords)
#include "tst_failurewords.moc"
