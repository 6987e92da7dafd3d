#pragma once
// The application's main form (the window whose closing ends the program), which Qt does not
// single out: the console's main window declares itself here.
#include <QEvent>

class QWidget;

// Nil when none is declared or it has gone.
QWidget* FichePrincipale();
// AFiche: a top-level widget, or nil.
void DefinirFichePrincipale(QWidget* AFiche);

// Sent (synchronously) to the main form before a context menu is rebuilt, so that the screen
// behind it can prepare its items; the main form ignores it until a screen gives it a job.
QEvent::Type EvenementAvantMenuContextuel();
