/*
 * Lets the user type a text, an integer, a duration or a time of day directly over a cell or
 * control, and blocks the caller until the entry ends. A Saisir function creates an editor as a
 * child of the control, and a TSessionEdition registers it, shows it and runs a nested event loop.
 * The loop watches the state shared through TSingletonGestionSaisies: esInit means the edit goes
 * on, while keys, focus loss, errors and closing set another value. A check may refuse the input
 * and put esInit back. The caller then reads the result before the editor's deferred deletion.
 */
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWForm.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "application/ApplicationGraphique.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <cmath>
#include <functional>
#include <limits>

VW_RESOURCESTRING(SSaisieIncorrecte, "Saisie incorrecte");
// The placeholders are filled in order, lower bound then upper bound. Here they take the int32_t
// limits themselves; the hour and duration messages take text built by TexteBorne.
VW_RESOURCESTRING(SNombreHorsBornes, "Le nombre saisi doit être compris entre %d et %d.");
VW_RESOURCESTRING(SFormatInattendu, "La valeur saisie n'a pas le format attendu");
VW_RESOURCESTRING(SHeureHorsBornes, "L'heure doit être comprise entre %s et %s");
VW_RESOURCESTRING(SDureeHorsBornes, "La durée doit être comprise entre %s et %s.");

namespace {

// The session sets this and clears it at its end. As a QPointer it also turns null if the widget
// is destroyed during the edit, so EditeurEnPlaceOuvert does not hand out a dangling pointer.
QPointer<QWidget> GEditeurOuvert;

bool EstToucheGardee(int AKey)
{
    switch (AKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool EstToucheModificatrice(int AKey)
{
    switch (AKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

// The keys the editors take themselves: not the form's shortcuts, not the focus chain.
// Answers whether the event was handled here.
bool EvenementToucheGardee(QWidget* AEditeur, QEvent* AEvent, const std::function<void(QKeyEvent*)>& AKeyPress)
{
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes Qt
    // deliver the key as an ordinary KeyPress, which comes back through here as a second event.
    if (AEvent->type() != QEvent::ShortcutOverride && AEvent->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(AEvent);
    // a modifier pressed alone (Shift before a capital letter) stays with the editor: the line
    // edit ignores it, and passed on to the grid it ended the entry and moved the selection
    if (AEvent->type() == QEvent::KeyPress && EstToucheModificatrice(k->key())) {
        k->accept();
        return true;
    }
    if (!EstToucheGardee(k->key())) return false;
    if (AEvent->type() == QEvent::ShortcutOverride) {
        k->accept();
        return true;
    }
    (void)AEditeur;
    // Calls the editor's key handler directly, because QWidget::event would use Tab and Backtab to
    // move the focus before keyPressEvent saw them.
    AKeyPress(k);
    return true;
}

// Every key of an open editor is its own. A key the line edit leaves (Shift alone, pressed for the
// first letter of "Dupont") went on to the grid beneath, which took the focus and so ended the entry.
void GarderTouche(QKeyEvent* AEvent)
{
    AEvent->accept();
}

void PoliceDeGrille(QWidget* AEditeur)
{
    // The font follows the grid's zoom, so it is set just for an editor whose direct parent is a
    // TVelloriaListe. Over another control the editor keeps the font it has.
    auto* grille = dynamic_cast<TVelloriaListe*>(AEditeur->parentWidget());
    if (!grille) return;
    TFont f;
    InitPoliceStandard(&f);
    f.SetSize(grille->TailleFonteZoomee());
    AEditeur->setFont(QFontDepuisPolice(f));
}

// A text editor over a cell keeps the grid's font and the cell's size: a change of screen would
// give it the skinned edit's fixed height again. AHerite is the edit's own handling.
bool EvenementPoliceEtTaille(QWidget* AEditeur, QEvent* AEvent, bool& AChangementPolice,
                             const std::function<bool(QEvent*)>& AHerite)
{
    // setFont raises another FontChange while this one is being handled. The flag is a reference
    // to the editor's own member, so the nested call sees it set and does not start again.
    if (AEvent->type() == QEvent::FontChange && !AChangementPolice) {
        AChangementPolice = true;
        PoliceDeGrille(AEditeur);
        AChangementPolice = false;
    }
    const bool ecran = AEvent->type() == QEvent::ScreenChangeInternal;
    // Read before the inherited handling, which may resize the editor. The size limits are lifted
    // before this rectangle is put back, as setGeometry would otherwise be held to them.
    const QRect g = AEditeur->geometry();
    const bool r = AHerite(AEvent);
    if (ecran) {
        AEditeur->setMinimumSize(0, 0);
        AEditeur->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        AEditeur->setGeometry(g);
    }
    return r;
}

void PreparerEditeur(QLineEdit* AEditeur)
{
    AEditeur->setVisible(false);
    AEditeur->setFrame(false);
    // any size: the skinned edit's fixed height does not apply over a cell
    AEditeur->setMinimumSize(0, 0);
    AEditeur->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Executer waits only while the state is esInit. A value left by an earlier edit, such as
    // esValidationParClavier, would end the new one on the first turn of its loop.
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
}

// Losing the focus to another window or to a popup such as the context menu does not end the
// entry: the user is expected to come back to the same text.
bool EstSortieReelle(const QFocusEvent* AEvent)
{
    return AEvent->reason() != Qt::ActiveWindowFocusReason && AEvent->reason() != Qt::PopupFocusReason;
}

// Only the editor of the edit under way: a finished one may still lose the focus late.
void ValiderParSortie(const TChampsSaisieBase& AEditeur)
{
    // The first cause of the end wins. After Enter the state is esValidationParClavier, and the
    // focus loss that follows when the editor is hidden must not turn it into a click elsewhere.
    if (AEditeur.Enregistre() && TSingletonGestionSaisies::EtatSaisie() == TEtatSaisie::esInit)
        TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClickAilleurs);
}

// One edit: registered as the input under way, the exception handler swapped, the editor placed
// and shown; at the end (also on an exception) all of it undone, the editor hidden and freed
// later, and nothing touched that was destroyed meanwhile.
class TSessionEdition
{
public:
    TSessionEdition(QWidget* AControle, QLineEdit* AEditeur, TChampsSaisieBase* ABase, IControleDynamiqueSaisie* AIntf)
        : FControle(AControle), FEditeur(AEditeur), FBase(ABase)
    {
        // The form's own keys stay out of the edit.
        if (auto* fiche = dynamic_cast<TVWCustomForm*>(AControle->window())) {
            // Kept as a QPointer because the form may be closed and destroyed during the edit. The
            // destructor gives back the saved KeyPreview value if the form is still there.
            FFiche = fiche;
            FApercuClavier = fiche->KeyPreview();
            fiche->SetKeyPreview(false);
        }
        TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(AIntf);
        ABase->SetEnregistre(true);
        GEditeurOuvert = AEditeur;
        FPrecedent = TApplicationGraphique::OnException();
        // An exception reported while the nested loop runs marks the edit esError, which Executer
        // treats as an end without a check. The earlier handler is captured by copy and still
        // reports the error; without one, a plain message does.
        TApplicationGraphique::SetOnException([precedent = FPrecedent](QObject* ASender, const std::exception& AE) {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esError);
            if (precedent) precedent(ASender, AE);
            else AfficherMessageApplication(TexteException(AE));
        });
    }
    // A copy would restore the handler and the form's KeyPreview a second time, possibly in the
    // middle of another edit.
    TSessionEdition(const TSessionEdition&) = delete;
    TSessionEdition& operator=(const TSessionEdition&) = delete;
    ~TSessionEdition()
    {
        if (FFiche) FFiche->SetKeyPreview(FApercuClavier);
        TApplicationGraphique::SetOnException(FPrecedent);
        // FBase points into the editor object, so it may be used only while FEditeur is not null.
        // An editor destroyed earlier has already withdrawn its registration through
        // FinEnregistrement.
        if (FEditeur) {
            // Cleared before the editor is hidden and deleted. The deletion comes later, when
            // another edit may be registered, and FinEnregistrement would then remove that one if
            // the flag were still set.
            FBase->SetEnregistre(false);
            TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
            FEditeur->hide();
            // Deferred so that the editor outlives events still being handled for it. The Saisir
            // functions read its text after Executer, while the session is still in scope.
            FEditeur->deleteLater();
        }
        GEditeurOuvert = nullptr;
    }

    // Handling an event can destroy the control or the editor. Callers must test this after
    // Executer and before they touch the editor again.
    bool Vivant() const { return FControle && FEditeur; }

    // Steps 5 and 6: placed over ARect (the text of the grid's cell under it), shown, focused;
    // then one event at a time while the state is esInit. AVerifier is asked when the state
    // leaves esInit other than by abandon; it may put esInit back.
    TEtatSaisie Executer(const TRect& ARect, bool ASelectionnerTout, const std::function<void()>& AVerifier)
    {
        TRect r = ARect;
        if (auto* grille = dynamic_cast<TVelloriaListe*>(FControle.data())) r = grille->RectTexteSousPoint(ARect);
        // An empty rectangle still gives an editor of 1 by 1 pixel. The exact cell height holds
        // because PreparerEditeur removed the minimum and maximum sizes.
        FEditeur->setGeometry(r.Left, r.Top, std::max(r.Width(), 1), std::max(r.Height(), 1));
        FEditeur->show();
        FEditeur->raise();
        // Asked for after show, since Qt gives the keyboard focus to visible widgets. Without the
        // focus the editor would get no keys and no focus loss to end the entry.
        SetFocusSiPossible(FEditeur);
        if (ASelectionnerTout) FEditeur->selectAll();
        else FEditeur->end(false);

        QEventLoop boucle;
        for (;;) {
            // Tested first on each turn, because the events just processed may have deleted the
            // grid, the form or the editor, and the lines below use FEditeur directly.
            if (!Vivant()) {
                TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
                break;
            }
            const TEtatSaisie etat = TSingletonGestionSaisies::EtatSaisie();
            if (etat == TEtatSaisie::esInit) {
                // its window closed: nobody can end it any more
                if (!FEditeur->isVisible()) {
                    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
                    break;
                }
                // Sleeps until something arrives, then returns so that the state can be read
                // again. The handlers end the edit by changing the state, not by calling quit on
                // the loop.
                boucle.processEvents(QEventLoop::WaitForMoreEvents);
                continue;
            }
            // An abandon or an error skips the check, so a cancelled entry shows no message about
            // bad input. Without a check, any state other than esInit ends the edit here.
            if (etat == TEtatSaisie::esAnnulation || etat == TEtatSaisie::esError || !AVerifier) break;
            AVerifier();
            // The check accepts by leaving the state alone, cancels with esAnnulation, or reopens
            // the entry with esInit, in which case the loop goes on with the same editor.
            if (TSingletonGestionSaisies::EtatSaisie() != TEtatSaisie::esInit) break;
        }
        if (FEditeur) FEditeur->hide();
        // If the control or editor is gone, the answer is an abandon even when the state says
        // validated, as there is no text left to read.
        return Vivant() ? TSingletonGestionSaisies::EtatSaisie() : TEtatSaisie::esAnnulation;
    }

private:
    QPointer<QWidget> FControle;
    QPointer<QLineEdit> FEditeur;
    TChampsSaisieBase* FBase;
    TApplicationGraphique::TGestionnaireException FPrecedent;
    QPointer<TVWCustomForm> FFiche;
    bool FApercuClavier = false;
};

// These two endings are treated more strictly than a validation by key: the text and integer
// entries turn them into an abandon when required input is missing or, on request, when nothing
// changed.
bool EstValidationParSortie(TEtatSaisie AEtat)
{
    return AEtat == TEtatSaisie::esValidationParClickAilleurs || AEtat == TEtatSaisie::esValidationParSortirSiEnSaisie;
}

bool EstAbandon(TEtatSaisie AEtat)
{
    return AEtat == TEtatSaisie::esAnnulation || AEtat == TEtatSaisie::esError;
}

int64_t EnMinutes(TypeDuree ADuree)
{
    // A duration is a fraction of a day, so 0.0625 gives 90 minutes. Rounding rather than
    // truncating keeps a value such as 479.9999999 at 480.
    return std::llround(ADuree * 1440.0);
}

} // namespace

// ---- Key tests ---------------------------------------------------------------------------------

bool EstToucheDeValidation(std::initializer_list<int32_t> ATouches, int32_t AKey, Qt::KeyboardModifiers AShift,
                           bool AAuDebut, bool AAFin, TypeToucheDeValidation& ATouche)
{
    using T = TypeToucheDeValidation;
    // ATouche is written only when the answer is true, so a caller's value survives a refused key.
    // AAuDebut and AAFin say whether the caret stands at the start or the end of the text.
    bool shift = AShift.testFlag(Qt::ShiftModifier);
    const bool ctrl = AShift.testFlag(Qt::ControlModifier);
    int32_t cle = AKey;
    // Qt reports Shift+Tab as Key_Backtab and the keypad's Enter as Key_Enter. Both are folded
    // into their main key, so the lists in ATouches need to name only Tab and Return.
    if (cle == Qt::Key_Backtab) {
        cle = Qt::Key_Tab;
        shift = true;
    } else if (cle == Qt::Key_Enter) {
        cle = Qt::Key_Return;
    }
    if (std::find(ATouches.begin(), ATouches.end(), cle) == ATouches.end()) return false;
    switch (cle) {
    case Qt::Key_Tab: ATouche = shift ? T::tvTabulationArriere : T::tvTabulationAvant; return true;
    case Qt::Key_Return:
        if (shift) return false;
        ATouche = T::tvRetour;
        return true;
    case Qt::Key_PageUp: ATouche = T::tvPageHaut; return true;
    case Qt::Key_PageDown: ATouche = T::tvPageBas; return true;
    case Qt::Key_End:
        // Without Ctrl, End and Home keep their usual role of moving the caret inside the text.
        if (!ctrl) return false;
        ATouche = T::tvFin;
        return true;
    case Qt::Key_Home:
        if (!ctrl) return false;
        ATouche = T::tvDebut;
        return true;
    case Qt::Key_Left:
        // Left leaves the cell when the caret cannot go further, or at once with Ctrl. In "Dupont"
        // with the caret at 3 it moves the caret; at 0 it validates with tvFlecheGauche. Right
        // mirrors this at position 6.
        if (!ctrl && !AAuDebut) return false;
        ATouche = T::tvFlecheGauche;
        return true;
    case Qt::Key_Right:
        if (!ctrl && !AAFin) return false;
        ATouche = T::tvFlecheDroite;
        return true;
    case Qt::Key_Up:
        if (shift) return false;
        ATouche = T::tvFlecheHaut;
        return true;
    case Qt::Key_Down:
        if (shift) return false;
        ATouche = T::tvFlecheBas;
        return true;
    default: return false;
    }
}

// The text and integer entries fall back on this function when the caller passes none.
bool ValiderParEntree(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                      TypeToucheDeValidation& ATouche)
{
    return EstToucheDeValidation({Qt::Key_Return}, AKey, AShift, AAuDebut, AAFin, ATouche);
}

bool ValiderParEntreeOuTab(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                           TypeToucheDeValidation& ATouche)
{
    return EstToucheDeValidation({Qt::Key_Return, Qt::Key_Tab}, AKey, AShift, AAuDebut, AAFin, ATouche);
}

bool ValiderEnCreation(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                       TypeToucheDeValidation& ATouche)
{
    if (!EstToucheDeValidation({Qt::Key_Return, Qt::Key_Tab, Qt::Key_Right}, AKey, AShift, AAuDebut, AAFin, ATouche))
        return false;
    // Whichever key matched, the caller is told tvRetour. Shift+Tab, for example, is first
    // recognised as tvTabulationArriere and then reported like Enter.
    ATouche = TypeToucheDeValidation::tvRetour;
    return true;
}

// Turns a key into an end of the edit by changing the shared state, which Executer reads once the
// event is handled. True means the key is used up, and AKey is then 0. False leaves the key, the
// state and ATouche as they were.
bool TraiterToucheValidation(int32_t& AKey, Qt::KeyboardModifiers AShift, TypeFonctionToucheValidation AFonction,
                             bool ASaisieObligatoire, IControleDynamiqueSaisie* AEditeur, TypeToucheDeValidation& ATouche)
{
    // Tested before AFonction, so a caller's key function cannot take Escape away from the user,
    // and required input does not block it either.
    if (AKey == Qt::Key_Escape) {
        TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
        AKey = 0;
        return true;
    }
    bool auDebut = false, aFin = false;
    // With text selected both flags stay false, so Left or Right first drops the selection.
    // Otherwise a fully selected text, whose caret is at the end, would be left at the first
    // Right. In an empty text both flags are true.
    if (auto* edit = qobject_cast<QLineEdit*>(AEditeur ? AEditeur->GetHandle() : nullptr); edit && !edit->hasSelectedText()) {
        auDebut = edit->cursorPosition() == 0;
        aFin = edit->cursorPosition() == edit->text().size();
    }
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    if (!AFonction || !AFonction(AKey, AShift, auDebut, aFin, touche)) return false;
    // Enter on a required but empty text is refused: the state stays esInit and the editor stays
    // open.
    if (ASaisieObligatoire && AEditeur && AEditeur->GetTexte().isEmpty()) return false;
    ATouche = touche;
    TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esValidationParClavier);
    AKey = 0;
    return true;
}

// ---- Editors -----------------------------------------------------------------------------------

void TChampsSaisieBase::FinEnregistrement()
{
    // destroyed during its edit (its grid or form went): the input service must not keep it
    if (std::exchange(FEnregistre, false)) TSingletonGestionSaisies::AffecterControleDynamiqueSaisie(nullptr);
}

TChampsSaisieSimple::TChampsSaisieSimple(QWidget* AOwner) : TVWEdit(AOwner)
{
    PreparerEditeur(this);
    PoliceDeGrille(this);
    OnExit = TNotifyEvent::De<&TChampsSaisieSimple::SurSortie>(this);
    // Pasted or dropped text does not come through a single key, so the filter is applied again on
    // each change of the text.
    connect(this, &QLineEdit::textChanged, this, [this] { FiltrerTexte(); });
}

TChampsSaisieSimple::~TChampsSaisieSimple()
{
    FinEnregistrement();
}

void TChampsSaisieSimple::SurSortie(QObject*)
{
    ValiderParSortie(*this);
}

bool TChampsSaisieSimple::event(QEvent* AEvent)
{
    if (EvenementToucheGardee(this, AEvent, [this](QKeyEvent* k) { keyPressEvent(k); })) return true;
    return EvenementPoliceEtTaille(this, AEvent, FChangementPolice, [this](QEvent* e) { return TVWEdit::event(e); });
}

void TChampsSaisieSimple::keyPressEvent(QKeyEvent* AEvent)
{
    int32_t cle = AEvent->key();
    if (TraiterToucheValidation(cle, AEvent->modifiers(), FFonctionTouches, FObligatoire, this, FToucheFinale)) {
        AEvent->accept();
        return;
    }
    // Enter would end the edit through the skinned edit's exit: it stays here
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter) TVWEdit::keyPressEvent(AEvent);
    GarderTouche(AEvent);
}

// The filter gets the character code by reference. Unchanged, the key follows its normal path; 0
// swallows it; another code is inserted in its place. If 'a' (97) becomes 'A' (65), "A" is
// inserted. That insertion raises textChanged and passes the filter again, so a filter must leave
// its own output alone.
bool TChampsSaisieSimple::FiltrerTouche(QKeyEvent* AEvent)
{
    const QString t = AEvent->text();
    // Characters typed with Ctrl, Alt or Meta are commands such as copy or paste, and Backspace is
    // not printable. Neither must reach the filter.
    if (!FFiltre || t.size() != 1 || !t[0].isPrint()
        || (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    int32_t code = t[0].unicode();
    FFiltre(code, AEvent->modifiers());
    if (code == t[0].unicode()) return false;
    if (code != 0) insert(QString(QChar(char16_t(code))));
    AEvent->accept();
    return true;
}

void TChampsSaisieSimple::FiltrerTexte()
{
    if (!FFiltre || FFiltrage) return;
    QString texte = text();
    const QString avant = texte;
    // Goes from the end to the start so that a removal does not shift characters still to be
    // visited. With a digits filter "12a4" loses index 2 and becomes "124".
    for (qsizetype i = texte.size() - 1; i >= 0; --i) {
        int32_t code = texte[i].unicode();
        FFiltre(code, Qt::NoModifier);
        if (code == 0) texte.remove(i, 1);
        else texte[i] = QChar(char16_t(code));
    }
    // An unchanged text is not written back: setText would clear the undo history and move the
    // caret for nothing.
    if (texte == avant) return;
    const int position = cursorPosition();
    // setText emits textChanged, which calls this method again. The flag stops that inner call;
    // the caret is then put back, limited to the new length.
    FFiltrage = true;
    setText(texte);
    setCursorPosition(std::min<int>(position, int(texte.size())));
    FFiltrage = false;
}

TChampsSaisieEntier::TChampsSaisieEntier(QWidget* AOwner) : TVWEditEntier(AOwner)
{
    PreparerEditeur(this);
}

TChampsSaisieEntier::~TChampsSaisieEntier()
{
    FinEnregistrement();
}

bool TChampsSaisieEntier::event(QEvent* AEvent)
{
    if (EvenementToucheGardee(this, AEvent, [this](QKeyEvent* k) { keyPressEvent(k); })) return true;
    return TVWEditEntier::event(AEvent);
}

void TChampsSaisieEntier::keyPressEvent(QKeyEvent* AEvent)
{
    int32_t cle = AEvent->key();
    if (TraiterToucheValidation(cle, AEvent->modifiers(), FFonctionTouches, FObligatoire, this, FToucheFinale)) {
        AEvent->accept();
        return;
    }
    TVWEditEntier::keyPressEvent(AEvent);
    GarderTouche(AEvent);
}

void TChampsSaisieEntier::focusOutEvent(QFocusEvent* AEvent)
{
    // an allowed empty text stays empty: the integer edit would write its value back
    if (FVideAutorise && text().isEmpty()) QLineEdit::focusOutEvent(AEvent);
    else TVWEditEntier::focusOutEvent(AEvent);
    // Unlike the text editors, which use OnExit, this one sees the focus event itself and can
    // leave out a switch of window or a popup.
    if (EstSortieReelle(AEvent)) ValiderParSortie(*this);
}

TChampsSaisieDuree::TChampsSaisieDuree(QWidget* AOwner, int32_t AHauteur, TypeDuree ADureeMin, TypeDuree ADureeMax,
                                       TypeDuree ADureeSequence, TypeOptionsSaisieDuree AOptions)
    : TVWEdit(AOwner)
{
    PreparerEditeur(this);
    PoliceDeGrille(this);
    resize(width(), std::max(AHauteur, 1));
    // The bounds are fractions of a day like the durations, and are held within plus or minus
    // DureeLimite before they are used for checks or messages.
    FDureeMin = std::clamp(ADureeMin, -DureeLimite, DureeLimite);
    FDureeMax = std::clamp(ADureeMax, -DureeLimite, DureeLimite);
    FDureeSequence = ADureeSequence;
    FOptions = AOptions;
    FTraitementHeure = AOptions.Contient(TypeOptionSaisieDuree::SD_TraitementHeure);
    // Either option lets an empty text through the check. They differ in the result: SaisirDuree
    // returns an undefined duration if that option is set, otherwise 0.
    FVideAutorise = AOptions.Contient(TypeOptionSaisieDuree::SD_AutoriserValeurVide)
                    || AOptions.Contient(TypeOptionSaisieDuree::SD_AutoriserValeurIndefinie);
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(FTraitementHeure ? Qt::AlignLeft : Qt::AlignRight);
    SetMaxLength(12);
    OnExit = TNotifyEvent::De<&TChampsSaisieDuree::SurSortie>(this);
}

TChampsSaisieDuree::~TChampsSaisieDuree()
{
    FinEnregistrement();
}

void TChampsSaisieDuree::SurSortie(QObject*)
{
    ValiderParSortie(*this);
}

// The order of the tests sets the priority: undefined, sequence, hundredths, time of day, then
// minutes. With 0.0625, a sequence of 0.03125 shows a count of 2, hundredths start from 150 and
// plain minutes from 90.
QString TChampsSaisieDuree::TexteInitial(TypeDuree ADuree) const
{
    if (FOptions.Contient(TypeOptionSaisieDuree::SD_AutoriserValeurIndefinie) && EstDureeIndefinie(ADuree)) return {};
    // Done before the conversions below, because an undefined or infinite value cannot be rounded
    // to an integer.
    if (EstDureeIndefinie(ADuree) || EstDureeInfinie(ADuree)) ADuree = 0;
    // A sequence shorter than one minute is ignored, which also rules out a division by zero.
    if (FOptions.Contient(TypeOptionSaisieDuree::SD_EnSequence) && FDureeSequence >= 1.0 / 1440)
        return Format(QStringLiteral("%.2f"), ADuree / FDureeSequence);
    if (FOptions.Contient(TypeOptionSaisieDuree::SD_EnCentieme))
        return TCustomTime::HeureEnChaine(int32_t(std::llround(ADuree * 2400.0)), true, true, QString());
    if (FTraitementHeure) return TCustomTime::FormatHeure(ADuree);
    return TCustomTime::MinuteToString(int32_t(EnMinutes(ADuree)), false);
}

// Writes a limit for the error message in the unit the user types in. Hundredths are derived from
// whole minutes; for a time of day, limits 0 and 1 become 0 and 1440 minutes.
QString TChampsSaisieDuree::TexteBorne(TypeDuree ADuree) const
{
    if (FOptions.Contient(TypeOptionSaisieDuree::SD_EnSequence) && FDureeSequence > 0)
        return Format(QStringLiteral("%n"), ADuree / FDureeSequence);
    const int32_t minutes = int32_t(EnMinutes(ADuree));
    if (FOptions.Contient(TypeOptionSaisieDuree::SD_EnCentieme))
        return TCustomTime::CentihourToString(TCustomTime::MinuteToCentihour(minutes), false);
    return TCustomTime::MinuteToString(minutes, false);
}

bool TChampsSaisieDuree::event(QEvent* AEvent)
{
    if (EvenementToucheGardee(this, AEvent, [this](QKeyEvent* k) { keyPressEvent(k); })) return true;
    return EvenementPoliceEtTaille(this, AEvent, FChangementPolice, [this](QEvent* e) { return TVWEdit::event(e); });
}

void TChampsSaisieDuree::keyPressEvent(QKeyEvent* AEvent)
{
    int32_t cle = AEvent->key();
    // Required input is not enforced here: Enter on an empty text ends the loop's wait, and the
    // check in SaisirDuree decides whether empty is allowed.
    if (TraiterToucheValidation(cle, AEvent->modifiers(), &ValiderParEntreeOuTab, false, this, FToucheFinale)) {
        AEvent->accept();
        return;
    }
    if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter) TVWEdit::keyPressEvent(AEvent);
    GarderTouche(AEvent);
}

bool TChampsSaisieDuree::FiltrerTouche(QKeyEvent* AEvent)
{
    // Keys are restricted just when hundredths and sequence are both set, where the entry is a
    // decimal number. With other options the text is judged as a whole at validation.
    if (!FOptions.Contient(TypeOptionSaisieDuree::SD_EnCentieme) || !FOptions.Contient(TypeOptionSaisieDuree::SD_EnSequence))
        return false;
    const QString t = AEvent->text();
    // Keys without text, such as the arrows, are left to the edit.
    if (t.isEmpty()) return false;
    if (AEvent->modifiers().testFlag(Qt::ControlModifier)
        && (AEvent->key() == Qt::Key_C || AEvent->key() == Qt::Key_V || AEvent->key() == Qt::Key_X))
        return false;
    const QChar c = t[0];
    const QChar decimal = QLocale().decimalPoint().isEmpty() ? QLatin1Char(',') : QLocale().decimalPoint()[0];
    if (c.isDigit() || c == QChar(8) || AEvent->key() == Qt::Key_Backspace || c == QLatin1Char('.')
        || c == QLatin1Char(',') || c == decimal || c == QLatin1Char('-') || c == QLatin1Char('+'))
        return false;
    AEvent->accept();
    return true;
}

TypeDuree DureeIndefinie()
{
    // A NaN differs even from itself, so a comparison with == cannot recognise this value; the
    // code tests it with EstDureeIndefinie.
    return std::numeric_limits<double>::quiet_NaN();
}

QWidget* EditeurEnPlaceOuvert()
{
    return GEditeurOuvert.data();
}

// ---- Entry points ------------------------------------------------------------------------------

bool SaisirChaine(QWidget* AControle, const TRect& ARect, int32_t ALongueurMax, bool ASelectionnerTout,
                  bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, QString& ATexte, const TypeProcKeyOverride& AFiltre,
                  bool AAbandonSiInchange)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    if (!AControle) return false;
    auto* editeur = new TChampsSaisieSimple(AControle);
    TSessionEdition session(AControle, editeur, editeur, editeur);
    editeur->resize(editeur->width(), std::max(ARect.Height(), 1));
    editeur->SetMaxLength(std::max(ALongueurMax, 0));
    editeur->deselect();
    editeur->setText(ATexte);
    editeur->FObligatoire = ASaisieObligatoire;
    // The key function and the filter are set after the text, so the starting text appears as
    // given. FiltrerTexte goes over the whole text at its first change.
    editeur->FFonctionTouches = AFonctionTouches ? AFonctionTouches : &ValiderParEntree;
    editeur->FFiltre = AFiltre;
    // No check is passed, so the first state other than esInit ends the entry.
    TEtatSaisie etat = session.Executer(ARect, ASelectionnerTout, {});
    if (!session.Vivant()) return false;
    AToucheFinale = editeur->ToucheFinale();
    const QString texte = editeur->text();
    // With AAbandonSiInchange, clicking elsewhere on an untouched "Dupont" returns false, while
    // Enter on the same text returns true. ATexte is written only on success.
    if (EstValidationParSortie(etat)
        && ((texte.isEmpty() && ASaisieObligatoire) || (AAbandonSiInchange && texte == ATexte)))
        etat = TEtatSaisie::esAnnulation;
    if (EstAbandon(etat)) return false;
    ATexte = texte;
    return true;
}

bool SaisirChaineSurControle(QWidget* AControle, int32_t ALongueurMax, bool ASelectionnerTout, bool ASaisieObligatoire,
                             TypeFonctionToucheValidation AFonctionTouches, TypeToucheDeValidation& AToucheFinale,
                             QString& ATexte, const TypeProcKeyOverride& AFiltre)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    // Must come before a new editor is created, since creating one puts the shared state back to
    // esInit. A true answer gives up with ATexte untouched.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    const RefPtr<IControleFacadeEdition> facade = InterfaceDe<IControleFacadeEdition>(AControle);
    if (!facade) return false;
    return SaisirChaine(AControle, facade->GetRectTexte(), ALongueurMax, ASelectionnerTout, ASaisieObligatoire,
                        AFonctionTouches, AToucheFinale, ATexte, AFiltre, true);
}

bool SaisirEntier(QWidget* AControle, const TRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool ASelectionnerTout, bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, int32_t& AValeur, bool& AVide, bool AVideAutorise,
                  const QString& ATexteSpecial, const QString& AMessageErreur, bool AAbandonSiInchange)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    if (!AControle) return false;
    auto* editeur = new TChampsSaisieEntier(AControle);
    // The check runs inside the event loop, and its message runs a further one, so the raw pointer
    // alone could outlive the editor.
    QPointer<TChampsSaisieEntier> garde(editeur);
    TSessionEdition session(AControle, editeur, editeur, editeur);
    editeur->FVideAutorise = AVideAutorise;
    editeur->SetZeroSiVide(AVideAutorise);
    editeur->SetBornes(ANegatifAutorise, AMin, AMax);
    if (!ATexteSpecial.isEmpty()) editeur->AfficherTexteSpecial(ATexteSpecial);
    else if (AVideAutorise && AVide) editeur->clear();
    else editeur->SetValeur(AValeur);
    // Taken back from the editor rather than from AValeur, so that the later comparison and the
    // restored text match what the editor really showed.
    const QString initial = editeur->text();
    const int32_t valeurInitiale = editeur->Valeur();
    editeur->resize(editeur->width(), std::max(ARect.Height(), 1));
    editeur->FObligatoire = ASaisieObligatoire;
    editeur->FFonctionTouches = AFonctionTouches ? AFonctionTouches : &ValiderParEntree;

    auto verifier = [&] {
        if (!garde) return;
        if (editeur->EstTexteSpecial()) {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
            return;
        }
        // Equal bounds mean no range check: with 0 and 0 a value of 37 is accepted. With 1 and 10,
        // 12 goes on to the message below.
        if ((AVideAutorise && editeur->text().isEmpty()) || AMin == AMax
            || (AMin <= editeur->Valeur() && editeur->Valeur() <= AMax))
            return;
        // When the edit is being closed by other code there is nobody to answer a message, so a
        // value out of range is dropped silently.
        if (TSingletonGestionSaisies::EtatSaisie() == TEtatSaisie::esValidationParSortirSiEnSaisie) {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
            return;
        }
        const QString message =
            AMessageErreur.isEmpty() ? Format(LoadResString(SNombreHorsBornes), AMin, AMax) : AMessageErreur;
        MessageSimple(true, message, LoadResString(SSaisieIncorrecte), GenreMessageInformationTitree,
                      {TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, 0);
        // the message's own loop may have let the editor go
        if (garde && garde->hasFocus()) {
            editeur->setText(initial);
            // Back to esInit, so Executer keeps waiting on the restored text. If the focus went
            // elsewhere, the edit is cancelled instead of pulling the user back.
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
            editeur->selectAll();
        } else {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
        }
    };
    TEtatSaisie etat = session.Executer(ARect, ASelectionnerTout, verifier);
    if (!session.Vivant()) return false;
    AToucheFinale = editeur->ToucheFinale();
    const bool vide = editeur->text().isEmpty();
    // An emptied text counts as a change even if Valeur still equals the initial number, hence the
    // test on vide: clearing a 0 is not the same as leaving it.
    if (EstValidationParSortie(etat)
        && ((vide && ASaisieObligatoire) || (AAbandonSiInchange && editeur->Valeur() == valeurInitiale && !vide)))
        etat = TEtatSaisie::esAnnulation;
    if (EstAbandon(etat)) return false;
    AValeur = editeur->Valeur();
    AVide = vide;
    return true;
}

bool SaisirEntier(QWidget* AControle, const TRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool ASelectionnerTout, bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, int32_t& AValeur, const QString& ATexteSpecial,
                  const QString& AMessageErreur, bool AAbandonSiInchange)
{
    // For callers that do not handle empty input: empty is not allowed, and the local flag only
    // satisfies the longer overload.
    bool vide = false;
    return SaisirEntier(AControle, ARect, ANegatifAutorise, AMin, AMax, ASelectionnerTout, ASaisieObligatoire,
                        AFonctionTouches, AToucheFinale, AValeur, vide, false, ATexteSpecial, AMessageErreur,
                        AAbandonSiInchange);
}

bool SaisirEntierSurControle(QWidget* AControle, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                             bool ASelectionnerTout, bool ASaisieObligatoire,
                             TypeFonctionToucheValidation AFonctionTouches, TypeToucheDeValidation& AToucheFinale,
                             int32_t& AValeur, const QString& ATexteSpecial, const QString& AMessageErreur)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false)) return false;
    const RefPtr<IControleFacadeEdition> facade = InterfaceDe<IControleFacadeEdition>(AControle);
    if (!facade) return false;
    return SaisirEntier(AControle, facade->GetRectTexte(), ANegatifAutorise, AMin, AMax, ASelectionnerTout,
                        ASaisieObligatoire, AFonctionTouches, AToucheFinale, AValeur, ATexteSpecial, AMessageErreur,
                        true);
}

bool SaisirDuree(QWidget* AControle, const TRect& ARect, TypeDuree ADureeMin, TypeDuree ADureeMax,
                 TypeDuree ADureeSequence, TypeToucheDeValidation& AToucheFinale, TypeDuree& ADuree,
                 TypeOptionsSaisieDuree AOptions)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    const bool indefinie = AOptions.Contient(TypeOptionSaisieDuree::SD_AutoriserValeurIndefinie);
    // Sets the result for a failed or empty entry. ADuree does not keep its former value when the
    // entry is abandoned, so a caller that needs it must hold its own copy.
    auto abandon = [&] {
        ADuree = indefinie ? DureeIndefinie() : 0;
        return false;
    };
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || !AControle) return abandon();
    auto* editeur = new TChampsSaisieDuree(AControle, ARect.Height(), ADureeMin, ADureeMax, ADureeSequence, AOptions);
    QPointer<TChampsSaisieDuree> garde(editeur);
    TSessionEdition session(AControle, editeur, editeur, editeur);
    editeur->setText(editeur->TexteInitial(ADuree));
    const QString initial = editeur->text();

    auto verifier = [&] {
        if (!garde) return;
        if (editeur->text().isEmpty() && editeur->FVideAutorise) return;
        // ADuree is handed to the validation, and nothing else writes it before a successful
        // return, so the accepted value comes from this call.
        const TSaisieHoraire::TypeErreurSaisieHoraire erreur =
            TSaisieHoraire::ValiderSaisie(editeur->text(), editeur->FOptions, editeur->FDureeMin, editeur->FDureeMax,
                                          editeur->FDureeSequence, ADuree);
        if (erreur == TSaisieHoraire::TypeErreurSaisieHoraire::esAucune) return;
        if (TSingletonGestionSaisies::EtatSaisie() == TEtatSaisie::esValidationParSortirSiEnSaisie) {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
            return;
        }
        QString message;
        if (erreur == TSaisieHoraire::TypeErreurSaisieHoraire::esFormatInvalide) message = LoadResString(SFormatInattendu);
        else
            message = Format(LoadResString(editeur->FTraitementHeure ? SHeureHorsBornes : SDureeHorsBornes),
                             editeur->TexteBorne(editeur->FDureeMin), editeur->TexteBorne(editeur->FDureeMax));
        MessageSimple(true, message, QString(), GenreMessageInformation, {TMsgDlgBtn::mbCancel}, nullptr, false, true,
                      0, 0);
        if (garde && garde->hasFocus()) {
            editeur->setText(initial);
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esInit);
            editeur->selectAll();
        } else {
            TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
        }
    };
    const TEtatSaisie etat = session.Executer(ARect, true, verifier);
    if (!session.Vivant()) return abandon();
    AToucheFinale = editeur->ToucheFinale();
    // An accepted empty text shares the value set by abandon but returns true: undefined if that
    // option is set, otherwise 0. A cancelled entry gets the same value with false.
    if (EstAbandon(etat) || editeur->text().isEmpty()) {
        abandon();
        return !EstAbandon(etat);
    }
    return true;
}

bool SaisirHeure(QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AToucheFinale, TDateTime& AHeure,
                 QString& ATexte)
{
    TypeDuree duree = AHeure;
    // The bounds 0 and 1 span one day, so noon is 0.5. Without the undefined option a cancelled
    // entry gives 0, which FormatHeure can still write.
    const bool resultat = SaisirDuree(AControle, ARect, 0, 1, 0, AToucheFinale, duree,
                                      TypeOptionsSaisieDuree{TypeOptionSaisieDuree::SD_TraitementHeure});
    // Copied back whatever the result, so after a false answer AHeure and ATexte describe the
    // abandoned value and not the earlier time.
    AHeure = duree;
    ATexte = TCustomTime::FormatHeure(AHeure);
    return resultat;
}

bool SaisirHeureSurControle(QWidget* AControle, TypeToucheDeValidation& AToucheFinale, TDateTime& AHeure,
                            QString& ATexte)
{
    // Cleared first so that a control without the facade returns an empty text; AHeure is left
    // untouched in that case.
    ATexte.clear();
    const RefPtr<IControleFacadeEdition> facade = InterfaceDe<IControleFacadeEdition>(AControle);
    if (!facade) {
        AToucheFinale = TypeToucheDeValidation::tvAucune;
        return false;
    }
    return SaisirHeure(AControle, facade->GetRectTexte(), AToucheFinale, AHeure, ATexte);
}
