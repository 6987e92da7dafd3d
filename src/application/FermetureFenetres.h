#pragma once
// Closing of every window the program shows besides its main form, so that an action can run
// once the user is no longer in the middle of something (a menu, a dialog, an edit).
//
// Only this program's windows are reachable: Linux gives a process no way to list or close the
// windows of another one (Wayland shows none; X11 ownership is outside Qt), so a foreign window
// owned by one of ours is not listed here.
#include <QList>
#include <QString>

class QWidget;
class QWindow;

struct TypeInfosFenetre
{
    QWindow* Handle = nullptr;
    // The form's class name, or the class name of a window that is not a form.
    QString NomClasse;
    QString Titre;
    QWidget* CustomForm = nullptr;   // nil for a window that is not a form
};

// False for the classes of overlay windows that never count as open windows.
bool EstClasseFenetreRetenue(const QString& ANomClasse);

// FermerFenetresOuvertes, then the input being edited is left, abandoned; true when either
// found something.
bool SortirDeSaisieEtFermerFenetres(QWidget* AControle);
// Ends menus and pop-ups, hides the tooltip, cancels the mouse capture and closes the listed
// windows; true when some window was listed. Closing a modal dialog only ends its loop later.
bool FermerFenetresOuvertes(QWidget* AControle);
// The visible windows of the program except its main form and AControle's own form.
QList<TypeInfosFenetre> ListerFenetresOuvertes(QWidget* AControle);
// A modal dialog gets Rejected (the cancel result), another form is hidden; nothing for nil or
// the main form.
void FermerFiche(QWidget* AFiche);
// A window that is not a form: asked to close.
void FermerFenetre(QWindow* AHandle, const QString& ANomClasse);

// Leaves the input being edited (abandoning it when asked); true when one was being edited.
// The display layer installs its input-state service here; the default one closes the open
// editor of an item view.
using TSortieDeSaisie = bool (*)(bool AAbandon);
// Returns the previous one; nullptr restores the default.
TSortieDeSaisie DefinirSortieDeSaisie(TSortieDeSaisie ASortie);
bool SortirSiEnSaisie(bool AAbandon);
// Whether an input is being edited, left as it is; the display layer installs its input-state
// service's test here (the default finds none). Returns the previous one; nullptr restores the default.
using TTestEnSaisie = bool (*)();
TTestEnSaisie DefinirTestEnSaisie(TTestEnSaisie ATest);
bool SaisieEnCours();
