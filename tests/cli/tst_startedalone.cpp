// When tarvelo-cli, started with no command, explains itself and waits for a key instead of
// printing its usage into a window that closes at once: only alone in a console of its own.
#include "Console.h"

#include <QtTest>

class TestStartedAlone : public QObject {
    Q_OBJECT

private slots:
    void decision_data() {
        QTest::addColumn<int>("processes");
        QTest::addColumn<int>("arguments");
        QTest::addColumn<bool>("streamsAreConsole");
        QTest::addColumn<bool>("alone");
        QTest::newRow("double-clicked in Explorer") << 1 << 0 << true << true;
        QTest::newRow("typed in a Command Prompt") << 2 << 0 << true << false;
        QTest::newRow("from a batch file in PowerShell") << 3 << 0 << true << false;
        QTest::newRow("a shortcut with a command") << 1 << 2 << true << false;
        QTest::newRow("a shortcut with --help") << 1 << 1 << true << false;
        QTest::newRow("alone, a stream redirected") << 1 << 0 << false << false;
        QTest::newRow("no console at all") << 0 << 0 << false << false;
    }
    void decision() {
        QFETCH(int, processes);
        QFETCH(int, arguments);
        QFETCH(bool, streamsAreConsole);
        QFETCH(bool, alone);
        QCOMPARE(Console::startedAlone(processes, arguments, streamsAreConsole), alone);
    }

    // This test's own run has its output in a pipe or a file (ctest's, or a log under Wine):
    // the real console's answers must not make it wait.
    void redirectedRunIsNotAlone() {
        QVERIFY(!Console::streamsAreConsole());
        QVERIFY(
            !Console::startedAlone(Console::consoleProcesses(), 0, Console::streamsAreConsole()));
    }
};

QTEST_GUILESS_MAIN(TestStartedAlone)
#include "tst_startedalone.moc"
