#include "application/FermetureFenetres.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/FichePrincipale.h"
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

bool SortieDeSaisieParDefaut(bool AAbandon)
{
    // an open editor of an item view sits in the view's viewport and holds the focus
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* editeur = focus; editeur; editeur = editeur->parentWidget()) {
        auto* vue = editeur->parentWidget() ? qobject_cast<QAbstractItemView*>(editeur->parentWidget()->parentWidget())
                                            : nullptr;
        if (!vue || editeur->parentWidget() != vue->viewport()) continue;
        QAbstractItemDelegate* delegue = vue->itemDelegateForIndex(vue->currentIndex());
        if (!delegue) return false;
        if (!AAbandon) emit delegue->commitData(editeur);
        emit delegue->closeEditor(editeur, AAbandon ? QAbstractItemDelegate::RevertModelCache
                                                    : QAbstractItemDelegate::SubmitModelCache);
        return true;
    }
    return false;
}

TSortieDeSaisie GSortieDeSaisie = &SortieDeSaisieParDefaut;

bool AucuneSaisie()
{
    return false;
}

TTestEnSaisie GTestEnSaisie = &AucuneSaisie;

// Releases the mouse and keyboard captures held inside the form (what a cancel-mode message
// does to its active control).
void AnnulerModes(QWidget* AFiche)
{
    if (!AFiche) return;
    auto dedans = [AFiche](QWidget* w) { return w && (w == AFiche || AFiche->isAncestorOf(w)); };
    if (QWidget* w = QWidget::mouseGrabber(); dedans(w)) w->releaseMouse();
    if (QWidget* w = QWidget::keyboardGrabber(); dedans(w)) w->releaseKeyboard();
}

void FermerMenus()
{
    // each pop-up closed uncovers the one that opened it; the bound only guards against a pop-up
    // that refuses to close
    for (int i = 0; i < 64; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup) break;
        popup->close();
    }
}

} // namespace

bool EstClasseFenetreRetenue(const QString& ANomClasse)
{
    static const char* const ignorees[] = {"Internet Explorer_Hidden", "NviewButtonWnd", "UltraMonWndExtInproc",
                                           "CaptionButton_Floating_Window"};
    for (const char* nom : ignorees)
        if (ANomClasse == QLatin1String(nom)) return false;
    return !ANomClasse.startsWith(QLatin1String("TeamViewer_"));
}

QList<TypeInfosFenetre> ListerFenetresOuvertes(QWidget* AControle)
{
    QWidget* principale = FichePrincipale();
    QList<TypeInfosFenetre> fenetres;
    QSet<QWindow*> fenetresDeFiches;   // the windows of forms, listed or not
    for (QWidget* fiche : QApplication::topLevelWidgets()) {
        QWindow* handle = fiche->windowHandle();
        if (handle) fenetresDeFiches.insert(handle);
        if (fiche == AControle || fiche == principale || !handle || !fiche->isVisible()) continue;
        const QString classe = QString::fromLatin1(fiche->metaObject()->className());
        if (!EstClasseFenetreRetenue(classe)) continue;
        fenetres.append({handle, classe, fiche->windowTitle(), fiche});
    }
    // windows of the program that are not forms (a bare QWindow)
    for (QWindow* fenetre : QGuiApplication::topLevelWindows()) {
        if (fenetresDeFiches.contains(fenetre) || !fenetre->isVisible()) continue;
        const QString classe = QString::fromLatin1(fenetre->metaObject()->className());
        if (!EstClasseFenetreRetenue(classe)) continue;
        fenetres.append({fenetre, classe, fenetre->title(), nullptr});
    }
    return fenetres;
}

void FermerFiche(QWidget* AFiche)
{
    if (!AFiche || AFiche == FichePrincipale()) return;
    AnnulerModes(AFiche);
    // a form of ours closes without asking
    if (const RefPtr<IVWForm> fiche = InterfaceDe<IVWForm>(AFiche)) fiche->SetFermetureForcee(true);
    // done() and hide() never ask the form whether it may close
    if (auto* dialogue = qobject_cast<QDialog*>(AFiche); dialogue && dialogue->isModal())
        dialogue->done(QDialog::Rejected);
    else
        AFiche->hide();
}

void FermerFenetre(QWindow* AHandle, const QString& ANomClasse)
{
    (void)ANomClasse;   // every window closes the same way here
    if (AHandle) AHandle->close();
}

bool FermerFenetresOuvertes(QWidget* AControle)
{
    const QList<TypeInfosFenetre> fenetres = ListerFenetresOuvertes(AControle);
    FermerMenus();
    QToolTip::hideText();
    QWidget* principale = FichePrincipale();
    if (AControle && AControle != principale) AnnulerModes(AControle->window());
    AnnulerModes(principale);
    // closing one window may destroy another of the list
    struct Cible { QPointer<QWidget> fiche; QPointer<QWindow> fenetre; QString classe; };
    QList<Cible> cibles;
    for (const TypeInfosFenetre& f : fenetres) cibles.append({f.CustomForm, f.Handle, f.NomClasse});
    for (const Cible& c : cibles) {
        if (c.fiche)
            FermerFiche(c.fiche);
        else if (c.fenetre)
            FermerFenetre(c.fenetre, c.classe);
    }
    return !fenetres.isEmpty();
}

bool SortirDeSaisieEtFermerFenetres(QWidget* AControle)
{
    const bool fenetres = FermerFenetresOuvertes(AControle);
    const bool saisie = SortirSiEnSaisie(true);
    return fenetres || saisie;
}

TSortieDeSaisie DefinirSortieDeSaisie(TSortieDeSaisie ASortie)
{
    return std::exchange(GSortieDeSaisie, ASortie ? ASortie : &SortieDeSaisieParDefaut);
}

bool SortirSiEnSaisie(bool AAbandon)
{
    return GSortieDeSaisie(AAbandon);
}

TTestEnSaisie DefinirTestEnSaisie(TTestEnSaisie ATest)
{
    return std::exchange(GTestEnSaisie, ATest ? ATest : &AucuneSaisie);
}

bool SaisieEnCours()
{
    return GTestEnSaisie();
}
