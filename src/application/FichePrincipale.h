#pragma once
// The application's main form (the window whose closing ends the program), which Qt does not
// single out: the console's main window declares itself here.
class QWidget;

// Nil when none is declared or it has gone.
QWidget* FichePrincipale();
// AFiche: a top-level widget, or nil.
void DefinirFichePrincipale(QWidget* AFiche);
