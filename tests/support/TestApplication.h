#pragma once
// The application object every test program runs under: the program's own
// TLNotaApplication (a QApplication, offscreen unless a platform is set),
// made before the first test and torn down after the last so leak checkers
// stay quiet. Linked into every test program.

class QApplication;

QApplication& TestApplication();
