<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el_GR">
<context>
    <name>Text</name>
    <message>
        <source>Replace the output file if it exists.</source>
        <translation>Αντικατάσταση του αρχείου εξόδου, αν υπάρχει.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ΑΡΧΕΙΟ</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND ARGUMENTS... [OPTIONS]</source>
        <translation>Χρήση: %1 ΕΝΤΟΛΗ ΟΡΙΣΜΑΤΑ... [ΕΠΙΛΟΓΕΣ]</translation>
    </message>
    <message>
        <source>Levels, patches, pictures and checks of the puzzle game&apos;s ROM images, beside the Tarvelo editor.</source>
        <translation>Πίστες, patch, εικόνες και έλεγχοι των εικόνων ROM του παιχνιδιού, δίπλα στον επεξεργαστή Tarvelo.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Εντολές:</translation>
    </message>
    <message>
        <source>%1 COMMAND --help describes a command&apos;s options.</source>
        <translation>Το %1 ΕΝΤΟΛΗ --help περιγράφει τις επιλογές μιας εντολής.</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 the files differ or the image does not match, 2 a usage error, bad input or a failure.</source>
        <translation>Κωδικός εξόδου: 0 έγινε, 1 τα αρχεία διαφέρουν ή η εικόνα δεν ταιριάζει, 2 λάθος χρήση, λάθος είσοδος ή αποτυχία.</translation>
    </message>
    <message>
        <source>Usage: %1 %2 %3</source>
        <translation>Χρήση: %1 %2 %3</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Επιλογές:</translation>
    </message>
    <message>
        <source>ROM [-o FILE] [--levels RANGE]</source>
        <translation>ROM [-o ΑΡΧΕΙΟ] [--levels ΕΥΡΟΣ]</translation>
    </message>
    <message>
        <source>Write the levels and the four values as text (to standard output without -o).</source>
        <translation>Γράφει τις πίστες και τις τέσσερις τιμές ως κείμενο (στην τυπική έξοδο χωρίς -o).</translation>
    </message>
    <message>
        <source>Write the text into FILE.</source>
        <translation>Το κείμενο γράφεται στο ΑΡΧΕΙΟ.</translation>
    </message>
    <message>
        <source>Only these levels, as in 1-10,15,90-100.</source>
        <translation>Μόνο αυτές οι πίστες, όπως 1-10,15,90-100.</translation>
    </message>
    <message>
        <source>RANGE</source>
        <translation>ΕΥΡΟΣ</translation>
    </message>
    <message>
        <source>ROM FILE [--dry-run]</source>
        <translation>ROM ΑΡΧΕΙΟ [--dry-run]</translation>
    </message>
    <message>
        <source>Write the levels and values a text holds into the ROM, in place (FILE - reads standard input).</source>
        <translation>Γράφει στη ROM, επί τόπου, τις πίστες και τις τιμές που έχει ένα κείμενο (με ΑΡΧΕΙΟ - διαβάζει την τυπική είσοδο).</translation>
    </message>
    <message>
        <source>List what would change; write nothing.</source>
        <translation>Δείχνει τι θα άλλαζε· δεν γράφει τίποτα.</translation>
    </message>
    <message>
        <source>ROM_A ROM_B</source>
        <translation>ROM_A ROM_B</translation>
    </message>
    <message>
        <source>Show the levels and values that differ, cell by cell; exit status 1 when any do.</source>
        <translation>Δείχνει τις πίστες και τις τιμές που διαφέρουν, κελί προς κελί· κωδικός εξόδου 1 όταν κάποια διαφέρει.</translation>
    </message>
    <message>
        <source>Make a BPS patch from CLEAN to HACK, both taken without their copier header.</source>
        <translation>Φτιάχνει ένα patch BPS από την ΚΑΘΑΡΗ στην ΤΡΟΠΟΠΟΙΗΜΕΝΗ, και τις δύο χωρίς την κεφαλίδα αντιγραφέα τους.</translation>
    </message>
    <message>
        <source>Write the patch into FILE.</source>
        <translation>Το patch γράφεται στο ΑΡΧΕΙΟ.</translation>
    </message>
    <message>
        <source>PATCH ROM -o OUT</source>
        <translation>PATCH ROM -o ΕΞΟΔΟΣ</translation>
    </message>
    <message>
        <source>Write the patched image into FILE.</source>
        <translation>Η νέα εικόνα γράφεται στο ΑΡΧΕΙΟ.</translation>
    </message>
    <message>
        <source>ROM [--fix]</source>
        <translation>ROM [--fix]</translation>
    </message>
    <message>
        <source>Check the internal checksum and its complement; exit status 1 when they do not match.</source>
        <translation>Ελέγχει το εσωτερικό checksum και το συμπλήρωμά του· κωδικός εξόδου 1 όταν δεν ταιριάζουν.</translation>
    </message>
    <message>
        <source>Write the right checksum and complement, those four bytes only.</source>
        <translation>Γράφει το σωστό checksum και συμπλήρωμα, μόνο αυτά τα τέσσερα byte.</translation>
    </message>
    <message>
        <source>ROM (--level N | --all) -o OUT.png [--scale K]</source>
        <translation>ROM (--level N | --all) -o ΕΞΟΔΟΣ.png [--scale K]</translation>
    </message>
    <message>
        <source>Draw one level as the editor does, or all 100 in a 10 x 10 sheet, as PNG.</source>
        <translation>Ζωγραφίζει μία πίστα όπως ο επεξεργαστής, ή και τις 100 σε φύλλο 10 x 10, ως PNG.</translation>
    </message>
    <message>
        <source>The level to draw, 1 to 100.</source>
        <translation>Η πίστα που ζωγραφίζεται, 1 έως 100.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Draw all 100 levels with their numbers.</source>
        <translation>Ζωγραφίζει και τις 100 πίστες με τους αριθμούς τους.</translation>
    </message>
    <message>
        <source>Write the picture into FILE.</source>
        <translation>Η εικόνα γράφεται στο ΑΡΧΕΙΟ.</translation>
    </message>
    <message>
        <source>Every pixel as K x K pixels, 1 to 16 (default: 4 for a level, 1 for all).</source>
        <translation>Κάθε pixel ως K x K pixel, 1 έως 16 (αλλιώς 4 για μία πίστα, 1 για όλες).</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Δείχνει αυτή τη βοήθεια.</translation>
    </message>
    <message>
        <source>a command is needed</source>
        <translation>χρειάζεται μια εντολή</translation>
    </message>
    <message>
        <source>unknown command «%1»</source>
        <translation>άγνωστη εντολή «%1»</translation>
    </message>
    <message>
        <source>unknown option «%1»</source>
        <translation>άγνωστη επιλογή «%1»</translation>
    </message>
    <message>
        <source>%1 takes %2</source>
        <translation>η %1 παίρνει %2</translation>
    </message>
    <message>
        <source>%1: the checksum %2 and its complement %3 (%4) match the image
</source>
        <translation>%1: το checksum %2 και το συμπλήρωμά του %3 (%4) ταιριάζουν με την εικόνα
</translation>
    </message>
    <message>
        <source>%1: the checksum %2 and complement %3 (%4) do not match the image, which needs %5 and %6
</source>
        <translation>%1: το checksum %2 και το συμπλήρωμα %3 (%4) δεν ταιριάζουν με την εικόνα, που θέλει %5 και %6
</translation>
    </message>
    <message>
        <source>checksum and complement</source>
        <translation>checksum και συμπλήρωμα</translation>
    </message>
    <message>
        <source>%1: wrote the checksum %2 and complement %3 (%4), 4 bytes at 0x%5
</source>
        <translation>%1: γράφτηκαν το checksum %2 και το συμπλήρωμα %3 (%4), 4 byte στη θέση 0x%5
</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Αρχείο</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Μέγεθος</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 byte</translation>
    </message>
    <message>
        <source>Copier header</source>
        <translation>Κεφαλίδα αντιγραφέα</translation>
    </message>
    <message>
        <source>yes, %1 bytes</source>
        <translation>ναι, %1 byte</translation>
    </message>
    <message>
        <source>no</source>
        <translation>όχι</translation>
    </message>
    <message>
        <source>Whole file</source>
        <translation>Όλο το αρχείο</translation>
    </message>
    <message>
        <source>Image without header</source>
        <translation>Εικόνα χωρίς κεφαλίδα</translation>
    </message>
    <message>
        <source>Internal header</source>
        <translation>Εσωτερική κεφαλίδα</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <translation>%1 στη θέση %2</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Τίτλος</translation>
    </message>
    <message>
        <source>Map mode</source>
        <translation>Τρόπος αντιστοίχισης</translation>
    </message>
    <message>
        <source>Size byte</source>
        <translation>Byte μεγέθους</translation>
    </message>
    <message>
        <source>%1 (%2 KiB)</source>
        <translation>%1 (%2 KiB)</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>%1, complement %2: %3</source>
        <translation>%1, συμπλήρωμα %2: %3</translation>
    </message>
    <message>
        <source>matches the image</source>
        <translation>ταιριάζει με την εικόνα</translation>
    </message>
    <message>
        <source>does not match the image, which sums to %1</source>
        <translation>δεν ταιριάζει με την εικόνα, που αθροίζει %1</translation>
    </message>
    <message>
        <source>Group size</source>
        <translation>Μέγεθος ομάδας</translation>
    </message>
    <message>
        <source>Guide line</source>
        <translation>Γραμμή σκόπευσης</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ναι</translation>
    </message>
    <message>
        <source>Credits</source>
        <translation>Ζωές ανά κέρμα</translation>
    </message>
    <message>
        <source>Boss hits</source>
        <translation>Χτυπήματα αρχηγού</translation>
    </message>
    <message>
        <source>Game values</source>
        <translation>Τιμές του παιχνιδιού</translation>
    </message>
    <message>
        <source>none: the image is too small for the game (%1 bytes, at least %2 needed)</source>
        <translation>καμία: η εικόνα είναι πολύ μικρή για το παιχνίδι (%1 byte, χρειάζονται τουλάχιστον %2)</translation>
    </message>
    <message>
        <source>--levels «%1»: expected levels 1 to 100 such as 1-10,15,90-100</source>
        <translation>--levels «%1»: αναμένονται πίστες 1 έως 100, όπως 1-10,15,90-100</translation>
    </message>
    <message>
        <source>standard input cannot be read</source>
        <translation>η τυπική είσοδος δεν διαβάζεται</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: το αρχείο δεν υπάρχει</translation>
    </message>
    <message>
        <source>%1: a folder, not a level text</source>
        <translation>%1: φάκελος, όχι κείμενο πιστών</translation>
    </message>
    <message>
        <source>%1: larger than 16 MiB, not a level text</source>
        <translation>%1: μεγαλύτερο από 16 MiB, όχι κείμενο πιστών</translation>
    </message>
    <message>
        <source>%1:%2:%3: %4; nothing was written to %5</source>
        <translation>%1:%2:%3: %4· τίποτα δεν γράφτηκε στο %5</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>τυπική είσοδος</translation>
    </message>
    <message>
        <source>level %1: cells %2
</source>
        <translation>πίστα %1: κελιά %2
</translation>
    </message>
    <message>
        <source>%1: %2 -&gt; %3
</source>
        <translation>%1: %2 -&gt; %3
</translation>
    </message>
    <message>
        <source>%1: nothing to change
</source>
        <translation>%1: τίποτα προς αλλαγή
</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>πίστα %1</translation>
    </message>
    <message>
        <source>%1: would change:
</source>
        <translation>%1: θα άλλαζαν:
</translation>
    </message>
    <message>
        <source>%1: changed:
</source>
        <translation>%1: άλλαξαν:
</translation>
    </message>
    <message>
        <source># %1 and %2: the levels and the values are the same
</source>
        <translation># %1 και %2: οι πίστες και οι τιμές είναι ίδιες
</translation>
    </message>
    <message>
        <source>-o FILE is needed: the file to write</source>
        <translation>χρειάζεται -o ΑΡΧΕΙΟ: το αρχείο που θα γραφτεί</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: δεν είναι κανονικό αρχείο</translation>
    </message>
    <message>
        <source>%1: too large for a patch</source>
        <translation>%1: πολύ μεγάλο για patch</translation>
    </message>
    <message>
        <source>%1: %2 bytes; source %3 (CRC32 %4), target %5 (CRC32 %6)
</source>
        <translation>%1: %2 byte· πηγή %3 (CRC32 %4), στόχος %5 (CRC32 %6)
</translation>
    </message>
    <message>
        <source>%1: not a BPS patch</source>
        <translation>%1: δεν είναι patch BPS</translation>
    </message>
    <message>
        <source>%1: the patch is damaged: its own CRC32 is not %2</source>
        <translation>%1: το patch είναι χαλασμένο: το δικό του CRC32 δεν είναι %2</translation>
    </message>
    <message>
        <source>%1: the patch is malformed at byte %2</source>
        <translation>%1: το patch είναι κακοσχηματισμένο στο byte %2</translation>
    </message>
    <message>
        <source>%1: the patch describes an image larger than 256 MiB</source>
        <translation>%1: το patch περιγράφει εικόνα μεγαλύτερη από 256 MiB</translation>
    </message>
    <message>
        <source>%1: not the image %2 was made for: it has %3 bytes without a copier header, the patch expects %4 (CRC32 %5)</source>
        <translation>%1: δεν είναι η εικόνα για την οποία φτιάχτηκε το %2: έχει %3 byte χωρίς κεφαλίδα αντιγραφέα, το patch περιμένει %4 (CRC32 %5)</translation>
    </message>
    <message>
        <source>%1: not the image %2 was made for: its CRC32 without a copier header is %3, the patch expects %4</source>
        <translation>%1: δεν είναι η εικόνα για την οποία φτιάχτηκε το %2: το CRC32 της χωρίς κεφαλίδα αντιγραφέα είναι %3, το patch περιμένει %4</translation>
    </message>
    <message>
        <source>%1: the patch does not give the image it promises (CRC32 %2); nothing was written</source>
        <translation>%1: το patch δεν δίνει την εικόνα που υπόσχεται (CRC32 %2)· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: written, %2 bytes%3
</source>
        <translation>%1: γράφτηκε, %2 byte%3
</translation>
    </message>
    <message>
        <source>, with the copier header of %1</source>
        <translation>, με την κεφαλίδα αντιγραφέα του %1</translation>
    </message>
    <message>
        <source>--%1 «%2»: expected a number from %3 to %4</source>
        <translation>--%1 «%2»: αναμένεται αριθμός από %3 έως %4</translation>
    </message>
    <message>
        <source>either --level N or --all is needed</source>
        <translation>χρειάζεται είτε --level N είτε --all</translation>
    </message>
    <message>
        <source>%1: the picture could not be made</source>
        <translation>%1: η εικόνα δεν έγινε</translation>
    </message>
    <message>
        <source>%1: %2 x %3 pixels
</source>
        <translation>%1: %2 x %3 pixel
</translation>
    </message>
    <message>
        <source>%1: too small for the game&apos;s image: %2 bytes, at least %3 needed</source>
        <translation>%1: πολύ μικρό για την εικόνα του παιχνιδιού: %2 byte, χρειάζονται τουλάχιστον %3</translation>
    </message>
    <message>
        <source>the text is not valid UTF-8 here</source>
        <translation>το κείμενο δεν είναι έγκυρο UTF-8 εδώ</translation>
    </message>
    <message>
        <source>control character U+%1 is not allowed</source>
        <translation>ο χαρακτήρας ελέγχου U+%1 δεν επιτρέπεται</translation>
    </message>
    <message>
        <source>%1 needs a number from %2 to %3</source>
        <translation>το %1 θέλει αριθμό από %2 έως %3</translation>
    </message>
    <message>
        <source>«%1» is not a number from %2 to %3</source>
        <translation>το «%1» δεν είναι αριθμός από %2 έως %3</translation>
    </message>
    <message>
        <source>unexpected «%1» at the end of the line</source>
        <translation>απρόσμενο «%1» στο τέλος της γραμμής</translation>
    </message>
    <message>
        <source>%1 again: it was given on line %2</source>
        <translation>το %1 ξανά: δόθηκε στη γραμμή %2</translation>
    </message>
    <message>
        <source>%1 is yes or no</source>
        <translation>το %1 είναι yes ή no</translation>
    </message>
    <message>
        <source>level %1 again: it was given on line %2</source>
        <translation>η πίστα %1 ξανά: δόθηκε στη γραμμή %2</translation>
    </message>
    <message>
        <source>level %1 has %2 rows; it needs 9</source>
        <translation>η πίστα %1 έχει %2 σειρές· χρειάζεται 9</translation>
    </message>
    <message>
        <source>row %1 of level %2 has more than %3 cells</source>
        <translation>η σειρά %1 της πίστας %2 έχει πάνω από %3 κελιά</translation>
    </message>
    <message>
        <source>«%1» is not a bubble code (0 to 9, A to F)</source>
        <translation>το «%1» δεν είναι κωδικός φυσαλίδας (0 έως 9, A έως F)</translation>
    </message>
    <message>
        <source>cells are separated by spaces</source>
        <translation>τα κελιά χωρίζονται με κενά</translation>
    </message>
    <message>
        <source>row %1 of level %2 has %3 cells; it needs %4</source>
        <translation>η σειρά %1 της πίστας %2 έχει %3 κελιά· χρειάζεται %4</translation>
    </message>
    <message>
        <source>a row of cells outside any level</source>
        <translation>σειρά κελιών έξω από πίστα</translation>
    </message>
    <message>
        <source>%1: not a regular file; nothing was written</source>
        <translation>%1: δεν είναι κανονικό αρχείο· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: the file exists; --force replaces it</source>
        <translation>%1: το αρχείο υπάρχει· το --force το αντικαθιστά</translation>
    </message>
    <message>
        <source>%1; nothing was written</source>
        <translation>%1· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1; in the file now: %2; not written: %3</source>
        <translation>%1· στο αρχείο τώρα: %2· δεν γράφτηκαν: %3</translation>
    </message>
    <message>
        <source>none</source>
        <translation>κανένα</translation>
    </message>
    <message>
        <source>level %1
</source>
        <translation>πίστα %1
</translation>
    </message>
    <message>
        <source>levels %1
</source>
        <translation>πίστες %1
</translation>
    </message>
    <message>
        <source>cannot be opened for reading and writing</source>
        <translation>δεν ανοίγει για ανάγνωση και εγγραφή</translation>
    </message>
    <message>
        <source>its size cannot be read</source>
        <translation>το μέγεθός του δεν διαβάζεται</translation>
    </message>
    <message>
        <source>reading failed</source>
        <translation>η ανάγνωση απέτυχε</translation>
    </message>
    <message>
        <source>writing failed</source>
        <translation>η εγγραφή απέτυχε</translation>
    </message>
    <message>
        <source>closing failed</source>
        <translation>το κλείσιμο απέτυχε</translation>
    </message>
    <message>
        <source>%1: the access failed (error %2, %3)</source>
        <translation>%1: η πρόσβαση απέτυχε (σφάλμα %2, %3)</translation>
    </message>
    <message>
        <source>%1: too small (%2 bytes): %3 bytes at 0x%4 lie past its end</source>
        <translation>%1: πολύ μικρό (%2 byte): %3 byte στη θέση 0x%4 βρίσκονται πέρα από το τέλος του</translation>
    </message>
    <message>
        <source>%1: it ended before offset 0x%2</source>
        <translation>%1: τελείωσε πριν από τη θέση 0x%2</translation>
    </message>
    <message>
        <source>%1: the write at offset 0x%2 was cut short</source>
        <translation>%1: η εγγραφή στη θέση 0x%2 έμεινε μισή</translation>
    </message>
    <message>
        <source>%1: %2: %3</source>
        <translation>%1: %2: %3</translation>
    </message>
    <message>
        <source>%1; all the writes were made before closing failed, so the system may not have kept them all</source>
        <translation>%1· όλες οι εγγραφές έγιναν πριν αποτύχει το κλείσιμο, οπότε το σύστημα ίσως δεν τις κράτησε όλες</translation>
    </message>
    <message>
        <source>%1 (%2 of its %3 bytes written)</source>
        <translation>%1 (γράφτηκαν %2 από τα %3 byte του)</translation>
    </message>
    <message>
        <source>Write even into a file whose internal header breaks the SNES rules.</source>
        <translation>Γράφει ακόμη και σε αρχείο που η εσωτερική του κεφαλίδα παραβαίνει τους κανόνες του SNES.</translation>
    </message>
    <message>
        <source>%1: not enough memory
</source>
        <translation>%1: δεν υπάρχει αρκετή μνήμη
</translation>
    </message>
    <message>
        <source>%1: the command failed unexpectedly; nothing was written
</source>
        <translation>%1: η εντολή απέτυχε απρόσμενα· τίποτα δεν γράφτηκε
</translation>
    </message>
    <message>
        <source>%1: standard output: writing failed: %2
</source>
        <translation>%1: τυπική έξοδος: η εγγραφή απέτυχε: %2
</translation>
    </message>
    <message>
        <source>the output was cut short</source>
        <translation>η έξοδος κόπηκε</translation>
    </message>
    <message>
        <source>%1: too large for a SNES image: %2 bytes, at most %3</source>
        <translation>%1: πολύ μεγάλο για εικόνα SNES: %2 byte, το πολύ %3</translation>
    </message>
    <message>
        <source>%1: no SNES internal header found (%2), so there is no checksum to check%3</source>
        <translation>%1: δεν βρέθηκε εσωτερική κεφαλίδα SNES (%2), οπότε δεν υπάρχει checksum για έλεγχο%3</translation>
    </message>
    <message>
        <source>; nothing was written; --%1 writes all the same</source>
        <translation>· τίποτα δεν γράφτηκε· το --%1 γράφει παρ&apos; όλα αυτά</translation>
    </message>
    <message>
        <source>none: no place passes the SNES rules (%1)</source>
        <translation>καμία: καμία θέση δεν περνά τους κανόνες του SNES (%1)</translation>
    </message>
    <message>
        <source>%1: cannot be opened for reading: %2</source>
        <translation>%1: δεν ανοίγει για ανάγνωση: %2</translation>
    </message>
    <message>
        <source>%1: reading failed: %2</source>
        <translation>%1: η ανάγνωση απέτυχε: %2</translation>
    </message>
    <message>
        <source># the images differ in size: %1 and %2 bytes without a copier header
</source>
        <translation># οι εικόνες διαφέρουν σε μέγεθος: %1 και %2 byte χωρίς κεφαλίδα αντιγραφέα
</translation>
    </message>
    <message>
        <source># the images also differ in %1 byte outside the levels and values, at 0x%2
</source>
        <translation># οι εικόνες διαφέρουν επίσης σε %1 byte έξω από τις πίστες και τις τιμές, στη θέση 0x%2
</translation>
    </message>
    <message>
        <source># the images also differ in %1 bytes outside the levels and values, the first at 0x%2
</source>
        <translation># οι εικόνες διαφέρουν επίσης σε %1 byte έξω από τις πίστες και τις τιμές, το πρώτο στη θέση 0x%2
</translation>
    </message>
    <message>
        <source>%1: too large for a patch: %2 bytes without a copier header, at most %3</source>
        <translation>%1: πολύ μεγάλο για patch: %2 byte χωρίς κεφαλίδα αντιγραφέα, το πολύ %3</translation>
    </message>
    <message>
        <source>cannot be opened for reading</source>
        <translation>δεν ανοίγει για ανάγνωση</translation>
    </message>
    <message>
        <source>unknown word «%1»: a line starts with level, %2 or %3</source>
        <translation>άγνωστη λέξη «%1»: μια γραμμή αρχίζει με level, %2 ή %3</translation>
    </message>
    <message>
        <source>%1: cannot be created: %2; nothing was written</source>
        <translation>%1: δεν δημιουργείται: %2· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: writing failed: %2; nothing was left there</source>
        <translation>%1: η εγγραφή απέτυχε: %2· τίποτα δεν έμεινε εκεί</translation>
    </message>
    <message>
        <source>%1: the new file could not take its name: %2; nothing was written</source>
        <translation>%1: το νέο αρχείο δεν μπόρεσε να πάρει το όνομά του: %2· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: a symbolic link to a file that does not exist; nothing was written</source>
        <translation>%1: συμβολικός σύνδεσμος σε αρχείο που δεν υπάρχει· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: it is the input %2; nothing was written</source>
        <translation>%1: είναι η είσοδος %2· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: no SNES internal header found (%2); nothing was written; --%3 writes all the same</source>
        <translation>%1: δεν βρέθηκε εσωτερική κεφαλίδα SNES (%2)· τίποτα δεν γράφτηκε· το --%3 γράφει παρ&apos; όλα αυτά</translation>
    </message>
    <message>
        <source>map mode %1 is not a %2 mode</source>
        <translation>ο τρόπος αντιστοίχισης %1 δεν είναι τρόπος %2</translation>
    </message>
    <message>
        <source>size byte %1 does not fit an image of %2 bytes</source>
        <translation>το byte μεγέθους %1 δεν ταιριάζει σε εικόνα %2 byte</translation>
    </message>
    <message>
        <source>checksum %1 and complement %2 do not add up to 0xFFFF</source>
        <translation>το checksum %1 και το συμπλήρωμα %2 δεν κάνουν άθροισμα 0xFFFF</translation>
    </message>
    <message>
        <source>the title is not printable</source>
        <translation>ο τίτλος δεν είναι εκτυπώσιμος</translation>
    </message>
    <message>
        <source>%1 at %2: %3</source>
        <translation>%1 στη θέση %2: %3</translation>
    </message>
    <message>
        <source>the image is too small for one</source>
        <translation>η εικόνα είναι πολύ μικρή για κεφαλίδα</translation>
    </message>
    <message>
        <source>Say nothing but failures; the exit status tells.</source>
        <translation>Δεν λέει τίποτα εκτός από αποτυχίες· το λέει ο κωδικός εξόδου.</translation>
    </message>
    <message>
        <source>Print one JSON object instead (the schema in docs/json.md).</source>
        <translation>Τυπώνει αντί γι’ αυτό ένα αντικείμενο JSON (το σχήμα στο docs/json.md).</translation>
    </message>
    <message>
        <source>ROM|PATCH [--json]</source>
        <translation>ROM|PATCH [--json]</translation>
    </message>
    <message>
        <source>Sizes, copier header, hashes, the internal header and the four values; for a BPS or IPS patch, the base image it needs and the image it makes.</source>
        <translation>Μεγέθη, κεφαλίδα αντιγραφέα, hash, η εσωτερική κεφαλίδα και οι τέσσερις τιμές· για patch BPS ή IPS, η εικόνα βάσης που θέλει και η εικόνα που φτιάχνει.</translation>
    </message>
    <message>
        <source>CLEAN HACK -o OUT.bps [--ips] [--notes FILE]</source>
        <translation>ΚΑΘΑΡΗ ΤΡΟΠΟΠΟΙΗΜΕΝΗ -o ΕΞΟΔΟΣ.bps [--ips] [--notes ΑΡΧΕΙΟ]</translation>
    </message>
    <message>
        <source>Make an IPS patch instead of a BPS one.</source>
        <translation>Φτιάχνει patch IPS αντί για BPS.</translation>
    </message>
    <message>
        <source>Embed the UTF-8 text of FILE in the BPS patch as its notes.</source>
        <translation>Βάζει το κείμενο UTF-8 του ΑΡΧΕΙΟΥ στο patch BPS ως σημειώσεις του.</translation>
    </message>
    <message>
        <source>Apply a BPS or IPS patch to ROM, keeping its copier header, into a new file OUT.</source>
        <translation>Εφαρμόζει ένα patch BPS ή IPS στη ROM, κρατώντας την κεφαλίδα αντιγραφέα της, σε νέο αρχείο ΕΞΟΔΟΣ.</translation>
    </message>
    <message>
        <source>standard input (-) can stand for one file only</source>
        <translation>η τυπική είσοδος (-) μπορεί να δοθεί για ένα μόνο αρχείο</translation>
    </message>
    <message>
        <source>--fix writes into the ROM file in place: the ROM cannot be standard input</source>
        <translation>το --fix γράφει επί τόπου στο αρχείο ROM: η ROM δεν μπορεί να είναι η τυπική είσοδος</translation>
    </message>
    <message>
        <source>import writes into the ROM file in place: the ROM cannot be standard input</source>
        <translation>το import γράφει επί τόπου στο αρχείο ROM: η ROM δεν μπορεί να είναι η τυπική είσοδος</translation>
    </message>
    <message>
        <source>%1: the notes are not valid UTF-8</source>
        <translation>%1: οι σημειώσεις δεν είναι έγκυρο UTF-8</translation>
    </message>
    <message>
        <source>%1: the IPS patch is cut short in the record at byte %2</source>
        <translation>%1: το patch IPS κόβεται στην εγγραφή στο byte %2</translation>
    </message>
    <message>
        <source>%1: the IPS patch is malformed at byte %2</source>
        <translation>%1: το patch IPS είναι κακοσχηματισμένο στο byte %2</translation>
    </message>
    <message>
        <source>%1: not an IPS patch</source>
        <translation>%1: δεν είναι patch IPS</translation>
    </message>
    <message>
        <source>--notes: an IPS patch has no room for notes; a BPS patch has</source>
        <translation>--notes: ένα patch IPS δεν έχει χώρο για σημειώσεις· ένα patch BPS έχει</translation>
    </message>
    <message>
        <source>%1: IPS cannot express this change: offset 0x%2 lies past the 16 MiB that an IPS record reaches; nothing was written</source>
        <translation>%1: το IPS δεν εκφράζει αυτή την αλλαγή: η θέση 0x%2 βρίσκεται πέρα από τα 16 MiB που φτάνει μια εγγραφή IPS· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: no IPS patch can be made of it; nothing was written</source>
        <translation>%1: δεν γίνεται patch IPS από αυτό· τίποτα δεν γράφτηκε</translation>
    </message>
    <message>
        <source>%1: already patched: its image is the one %2 makes (CRC32 %3); nothing was written
</source>
        <translation>%1: έχει ήδη το patch: η εικόνα του είναι αυτή που φτιάχνει το %2 (CRC32 %3)· τίποτα δεν γράφτηκε
</translation>
    </message>
    <message>
        <source>%1: the patch&apos;s notes:
%2
</source>
        <translation>%1: οι σημειώσεις του patch:
%2
</translation>
    </message>
    <message>
        <source>, the patch applied to the whole of %1, its copier header too</source>
        <translation>, με το patch εφαρμοσμένο σε όλο το %1, και στην κεφαλίδα αντιγραφέα του</translation>
    </message>
    <message>
        <source>%1: larger than %2 bytes, too large to read</source>
        <translation>%1: μεγαλύτερο από %2 byte, πολύ μεγάλο για ανάγνωση</translation>
    </message>
    <message>
        <source>File: %1
</source>
        <translation>Αρχείο: %1
</translation>
    </message>
    <message>
        <source>Format: BPS patch, %1 bytes
</source>
        <translation>Μορφή: patch BPS, %1 byte
</translation>
    </message>
    <message>
        <source>Base image: %1 bytes, CRC32 %2%3
</source>
        <translation>Εικόνα βάσης: %1 byte, CRC32 %2%3
</translation>
    </message>
    <message>
        <source> (with a copier header: the patch covers it)</source>
        <translation> (με κεφαλίδα αντιγραφέα: το patch την καλύπτει)</translation>
    </message>
    <message>
        <source> (without a copier header)</source>
        <translation> (χωρίς κεφαλίδα αντιγραφέα)</translation>
    </message>
    <message>
        <source>Result: %1 bytes, CRC32 %2
</source>
        <translation>Αποτέλεσμα: %1 byte, CRC32 %2
</translation>
    </message>
    <message>
        <source>Notes: none
</source>
        <translation>Σημειώσεις: καμία
</translation>
    </message>
    <message>
        <source>Notes:
%1
</source>
        <translation>Σημειώσεις:
%1
</translation>
    </message>
    <message>
        <source>Format: IPS patch, %1 bytes, %2 records
</source>
        <translation>Μορφή: patch IPS, %1 byte, %2 εγγραφές
</translation>
    </message>
    <message>
        <source>Base image: not named by an IPS patch; it writes up to offset 0x%1
</source>
        <translation>Εικόνα βάσης: ένα patch IPS δεν την ορίζει· γράφει έως τη θέση 0x%1
</translation>
    </message>
    <message>
        <source>Result: cut to %1 bytes
</source>
        <translation>Αποτέλεσμα: κομμένο στα %1 byte
</translation>
    </message>
    <message>
        <source>%1: %2 was made from an image with a copier header (%3 bytes), and this one has none; give it the copier header the patch was made with</source>
        <translation>%1: το %2 φτιάχτηκε από εικόνα με κεφαλίδα αντιγραφέα (%3 byte), και αυτή δεν έχει· δώστε της την κεφαλίδα αντιγραφέα με την οποία φτιάχτηκε το patch</translation>
    </message>
    <message>
        <source>, the patch made for a headered image applied to %1 behind the copier header it was made with, which the result leaves out</source>
        <translation>, με το patch για εικόνα με κεφαλίδα εφαρμοσμένο στο %1 πίσω από την κεφαλίδα αντιγραφέα με την οποία φτιάχτηκε, που το αποτέλεσμα την αφήνει έξω</translation>
    </message>
    <message>
        <source>; </source>
        <translation>· </translation>
    </message>
    <message>
        <source>%1 is a console program: open a Command Prompt or PowerShell window and give it a command there, for example:</source>
        <translation>Το %1 είναι πρόγραμμα κονσόλας: ανοίξτε ένα παράθυρο της Γραμμής εντολών ή του PowerShell και δώστε του εκεί μια εντολή, για παράδειγμα:</translation>
    </message>
    <message>
        <source>Press a key to close this window.</source>
        <translation>Πατήστε ένα πλήκτρο για να κλείσει αυτό το παράθυρο.</translation>
    </message>
</context>
</TS>
