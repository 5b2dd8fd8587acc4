// The program's last line against an error that nothing else handled: it is reported in the
// program's message box, a write the open databases left half done is rolled back, and the
// program goes on.
#pragma once

#include <QApplication>

namespace ZIVIR1 {

// Call inside a catch block: reports the exception being handled and rolls back any
// transaction still open on the family database and its companions.
void Ausnahme_melden();

// The main program's application: an error escaping an event handler is reported by
// Ausnahme_melden instead of ending the program.
class Anwendung : public QApplication {
public:
    Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};

}  // namespace ZIVIR1
