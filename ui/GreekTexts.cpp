#include "GreekTexts.h"

#include "UserTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt ships no Greek translation of its own texts, so the few that the editor can show are
// kept here. They are looked up by their English text alone: the same words mean the same
// thing in every context where they appear.
class GreekTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *, const char *sourceText, const char *, int) const override {
        static const QHash<QString, QString> texts = {
            // Scroll bar context menu.
            {"Scroll here", "Κύλιση εδώ"},
            {"Left edge", "Αριστερό άκρο"},
            {"Right edge", "Δεξί άκρο"},
            {"Top", "Πάνω άκρο"},
            {"Bottom", "Κάτω άκρο"},
            {"Page left", "Μία σελίδα αριστερά"},
            {"Page right", "Μία σελίδα δεξιά"},
            {"Page up", "Μία σελίδα πάνω"},
            {"Page down", "Μία σελίδα κάτω"},
            {"Scroll left", "Κύλιση αριστερά"},
            {"Scroll right", "Κύλιση δεξιά"},
            {"Scroll up", "Κύλιση πάνω"},
            {"Scroll down", "Κύλιση κάτω"},
            // Text field context menu.
            {"&Undo", "&Αναίρεση"},
            {"&Redo", "Α&κύρωση αναίρεσης"},
            {"Cu&t", "Απο&κοπή"},
            {"&Copy", "Α&ντιγραφή"},
            {"&Paste", "&Επικόλληση"},
            {"Delete", "Διαγραφή"},
            {"Select All", "Επιλογή όλων"},
            // File dialog: the rest of it. Its title, its three labels and its two buttons are
            // worded where the dialog is made (dialogs/FileDialogApi.cpp), never here too.
            {"Back", "Πίσω"},
            {"Forward", "Εμπρός"},
            {"Parent Directory", "Γονικός φάκελος"},
            {"Create New Folder", "Δημιουργία νέου φακέλου"},
            {"List View", "Προβολή λίστας"},
            {"Detail View", "Προβολή λεπτομερειών"},
            {"New Folder", "Νέος φάκελος"},
            {"&New Folder", "&Νέος φάκελος"},
            {"&Rename", "&Μετονομασία"},
            {"&Delete", "&Διαγραφή"},
            {"Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
            {"Recent Places", "Πρόσφατες θέσεις"},
            // The file list's column menu puts the column's name after this text.
            {"Show ", "Στήλη "},
            {"Files", "Αρχεία"},
            {"Sidebar", "Πλευρική στήλη"},
            {"Remove", "Αφαίρεση"},
            {"Directory:", "Φάκελος:"},
            {"&Choose", "&Επιλογή"},
            {"Save As", "Αποθήκευση ως"},
            {"All Files (*)", "Όλα τα αρχεία (*)"},
            {"%1 already exists.\nDo you want to replace it?",
             "Το «%1» υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;"},
            {"%1\nFile not found.\nPlease verify the correct file name was given.",
             "%1\nΤο αρχείο δεν βρέθηκε.\nΕλέγξτε ότι δώσατε το σωστό όνομα αρχείου."},
            {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
             "%1\nΟ φάκελος δεν βρέθηκε.\nΕλέγξτε ότι δώσατε το σωστό όνομα φακέλου."},
            {"Are you sure you want to delete '%1'?", "Θέλετε σίγουρα να διαγράψετε το «%1»;"},
            {"Could not delete directory.", "Ο φάκελος δεν διαγράφηκε."},
            // File list columns and places.
            {"Name", "Όνομα"},
            {"Size", "Μέγεθος"},
            {"Type", "Τύπος"},
            {"Kind", "Είδος"},
            {"Date Modified", "Τροποποίηση"},
            {"Computer", "Υπολογιστής"},
            {"My Computer", "Ο υπολογιστής μου"},
            {"Folder", "Φάκελος"},
            {"Directory", "Φάκελος"},
            {"Drive", "Μονάδα δίσκου"},
            {"File", "Αρχείο"},
            {"Unknown", "Άγνωστο"},
            // Standard buttons.
            {"OK", UserTexts::ok()},
            {"&OK", "&Εντάξει"},
            {"&Yes", "&Ναι"},
            {"&No", "&Όχι"},
            {"Close", "Κλείσιμο"},
        };
        return texts.value(QString::fromUtf8(sourceText));
    }
};

} // namespace

void installGreekTexts(QCoreApplication &app) {
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    app.installTranslator(new GreekTranslator(&app));
}
