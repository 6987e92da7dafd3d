#include "CommunProduits/Affichage/saisie/GestionSaisies.h"

#include "application/FermetureFenetres.h"

#include <QApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace {

class TCrochetSouris : public QObject
{
public:
    bool eventFilter(QObject* ADestinataire, QEvent* AEvenement) override
    {
        return TSingletonGestionSaisies::ProcedureCrochetSouris(ADestinataire, AEvenement);
    }
};

// The presses and double clicks of every button, the releases of the right and middle ones
// and the press in a window frame: not the release of the left button, which ends the click
// that started the input.
bool EstClicSurveille(const QEvent* AEvenement)
{
    switch (AEvenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(AEvenement)->button() != Qt::LeftButton;
    case QEvent::NonClientAreaMouseButtonPress:
        return static_cast<const QMouseEvent*>(AEvenement)->button() == Qt::LeftButton;
    default:
        return false;
    }
}

// AAncetre is AWidget or holds it, across windows: a combo box's drop-down list and a
// control's pop-ups belong to the control.
bool Contient(const QWidget* AAncetre, const QWidget* AWidget)
{
    for (const QWidget* w = AWidget; w; w = w->parentWidget())
        if (w == AAncetre) return true;
    return false;
}

// A modal window stands over the control's form: the control cannot be the one clicked away from.
bool FicheBloquee(const QWidget* AControle)
{
    const QWidget* fiche = AControle->window();
    if (!fiche->isEnabled()) return true;
    const QWidget* modale = QApplication::activeModalWidget();
    return modale && !Contient(modale, AControle);
}

// Leaves our input first; the other kinds of input get the previous way out.
TSortieDeSaisie GSortiePrecedente = nullptr;

bool SortieDeSaisie(bool AAbandon)
{
    const bool nous = TSingletonGestionSaisies::SortirSiEnSaisie(AAbandon);
    const bool autres = GSortiePrecedente && GSortiePrecedente(AAbandon);
    return nous || autres;
}

bool GFinalisationEnregistree = false;

const bool GSortieInstallee =
    (GSortiePrecedente = DefinirSortieDeSaisie(&SortieDeSaisie), DefinirTestEnSaisie(&TSingletonGestionSaisies::EstEnSaisie), true);

} // namespace

TEtatSaisie TSingletonGestionSaisies::FEtatSaisie = TEtatSaisie::esInit;
TypeGestionSaisieEnCours TSingletonGestionSaisies::FSaisieEnCours;
TypeFonctionTestEnSaisie TSingletonGestionSaisies::FTestEnSaisie = &TSingletonGestionSaisies::TesterEnSaisie;

bool TSingletonGestionSaisies::TesterEnSaisie()
{
    (void)GSortieInstallee;
    return FSaisieEnCours.ControleDynamiqueSaisie && FSaisieEnCours.ControleDynamiqueSaisie->EstEnSaisie();
}

bool TSingletonGestionSaisies::SortirSiEnSaisie(bool AAbandonner)
{
    if (EstEnSaisie())
        FEtatSaisie = AAbandonner ? TEtatSaisie::esAnnulation : TEtatSaisie::esValidationParSortirSiEnSaisie;
    return EstEnSaisie();
}

void TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(IControleDynamiqueSaisie* AControle)
{
    if (!AControle) {
        RetirerCrochet();
        FSaisieEnCours.ControleDynamiqueSaisie = nullptr;
        return;
    }
    FSaisieEnCours.ControleDynamiqueSaisie = RefPtr<IControleDynamiqueSaisie>(AControle);
    FEtatSaisie = TEtatSaisie::esInit;
    QCoreApplication* app = QCoreApplication::instance();
    if (!FSaisieEnCours.Hook && app && QThread::currentThread() == app->thread()) {
        FSaisieEnCours.Hook = new TCrochetSouris;
        app->installEventFilter(FSaisieEnCours.Hook);
        if (!std::exchange(GFinalisationEnregistree, true))
            Enregistrer<TSingletonGestionSaisies>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
}

bool TSingletonGestionSaisies::ProcedureCrochetSouris(QObject* ADestinataire, QEvent* AEvenement)
{
    // the window first receives what it then hands to the widget under the mouse: judged there
    if (!EstClicSurveille(AEvenement) || !ADestinataire->isWidgetType()) return false;
    const auto* clique = static_cast<const QWidget*>(ADestinataire);
    if (!clique->isVisible() || !clique->isEnabled() || !FSaisieEnCours.ControleDynamiqueSaisie) return false;
    const QWidget* saisie = FSaisieEnCours.ControleDynamiqueSaisie->GetHandle();
    // without a window left to edit, no click can be told apart: none is taken
    if (!saisie || EstFenetreDeLaSaisie(clique, saisie)) return false;
    if (EstEnSaisie()) FEtatSaisie = TEtatSaisie::esValidationParClickAilleurs;
    return true;
}

bool TSingletonGestionSaisies::EstFenetreDeLaSaisie(const QWidget* AClique, const QWidget* ASaisie)
{
    if (AClique == ASaisie) return true;
    if (!AClique || !ASaisie) return false;
    if (FicheBloquee(ASaisie)) return true;
    return Contient(ASaisie, AClique);
}

void TSingletonGestionSaisies::RetirerCrochet()
{
    if (QObject* crochet = std::exchange(FSaisieEnCours.Hook, nullptr)) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(crochet);
        delete crochet;
    }
}

void TSingletonGestionSaisies::Finaliser()
{
    GFinalisationEnregistree = false;
    RetirerCrochet();
    FSaisieEnCours.ControleDynamiqueSaisie = nullptr;
}
