#pragma once
// The modal in-place editors: a borderless edit over a grid cell or an edit-looking panel. The
// call that opens one runs a nested loop and returns once the value is validated (a key, a click
// elsewhere) or abandoned (Escape), with the value and the key that ended the edit.
//
// The loop watches the editor and the control it sits on: when either is destroyed (a timer or a
// server notification closing the form), the edit ends as abandoned and nothing of them is
// touched afterwards. Key codes are Qt's (Qt::Key_Tab, ...); Shift+Tab arrives as Key_Backtab.
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "CommunProduits/Affichage/saisie/VWEditEntier.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "serialisation/datetime/SaisieHoraire.h"

#include <QString>
#include <cstdint>
#include <initializer_list>

// TypeFonctionToucheValidation, a key test, is declared with the grid.
bool EstToucheDeValidation(std::initializer_list<int32_t> ATouches, int32_t AKey, Qt::KeyboardModifiers AShift,
                           bool AAuDebut, bool AAFin, TypeToucheDeValidation& ATouche);
// Enter only: the default of the text and integer editors.
bool ValiderParEntree(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                      TypeToucheDeValidation& ATouche);
// Enter and Tab: the duration editor.
bool ValiderParEntreeOuTab(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                           TypeToucheDeValidation& ATouche);
// Enter, Tab and Right, always reported as tvRetour: a new row entered column by column.
bool ValiderEnCreation(int32_t AKey, Qt::KeyboardModifiers AShift, bool AAuDebut, bool AAFin,
                       TypeToucheDeValidation& ATouche);

// True when the key was consumed (AKey then 0): Escape abandons; a validating key validates
// unless the text is empty and the entry is mandatory.
bool TraiterToucheValidation(int32_t& AKey, Qt::KeyboardModifiers AShift, TypeFonctionToucheValidation AFonction,
                             bool ASaisieObligatoire, IControleDynamiqueSaisie* AEditeur, TypeToucheDeValidation& ATouche);

// What the three editors share: the input-state registration, the exit that validates, the size
// they are given and the keys they keep.
class TChampsSaisieBase
{
public:
    TypeToucheDeValidation ToucheFinale() const { return FToucheFinale; }
    void SetToucheFinale(TypeToucheDeValidation A) { FToucheFinale = A; }
    // Set while the editor is the registered input: its destruction then ends the registration.
    void SetEnregistre(bool A) { FEnregistre = A; }
    bool Enregistre() const { return FEnregistre; }

protected:
    // From the most derived destructor, while the interface is still whole.
    void FinEnregistrement();
    TypeToucheDeValidation FToucheFinale = TypeToucheDeValidation::tvAucune;
    bool FEnregistre = false;
};

class TChampsSaisieSimple : public TVWEdit,
                            public TChampsSaisieBase,
                            public TAvecInterfaces<TComposantInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TChampsSaisieSimple, TComposantInterfacable)
public:
    explicit TChampsSaisieSimple(QWidget* AOwner);
    ~TChampsSaisieSimple() override;

    bool EstEnSaisie() override { return isVisible(); }
    QWidget* GetHandle() override { return this; }
    QString GetTexte() override { return text(); }

    bool FObligatoire = false;
    TypeFonctionToucheValidation FFonctionTouches = &ValiderParEntree;
    TypeProcKeyOverride FFiltre;   // a character's code, 0 drops it

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool FiltrerTouche(QKeyEvent* AEvent) override;

private:
    void SurSortie(QObject* ASender);
    void FiltrerTexte();
    bool FFiltrage = false;
    bool FChangementPolice = false;
};

class TChampsSaisieEntier : public TVWEditEntier,
                            public TChampsSaisieBase,
                            public TAvecInterfaces<TComposantInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TChampsSaisieEntier, TComposantInterfacable)
public:
    explicit TChampsSaisieEntier(QWidget* AOwner);
    ~TChampsSaisieEntier() override;

    bool EstEnSaisie() override { return isVisible(); }
    QWidget* GetHandle() override { return this; }
    QString GetTexte() override { return text(); }

    bool FObligatoire = false;
    bool FVideAutorise = false;
    TypeFonctionToucheValidation FFonctionTouches = &ValiderParEntree;

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
};

class TChampsSaisieDuree : public TVWEdit,
                           public TChampsSaisieBase,
                           public TAvecInterfaces<TComposantInterfacable, IControleDynamiqueSaisie>
{
    VW_CLASS(TChampsSaisieDuree, TComposantInterfacable)
public:
    // Bounds in days, clamped to -20000 .. 20000.
    TChampsSaisieDuree(QWidget* AOwner, int32_t AHauteur, TypeDuree ADureeMin, TypeDuree ADureeMax,
                       TypeDuree ADureeSequence, TypeOptionsSaisieDuree AOptions);
    ~TChampsSaisieDuree() override;

    bool EstEnSaisie() override { return isVisible(); }
    QWidget* GetHandle() override { return this; }
    QString GetTexte() override { return text(); }

    // The text a duration is shown with when the edit opens.
    QString TexteInitial(TypeDuree ADuree) const;
    // The bounds as the out-of-limits message shows them.
    QString TexteBorne(TypeDuree ADuree) const;

    bool FTraitementHeure = false;
    bool FVideAutorise = false;
    TypeDuree FDureeMax = 0;
    TypeDuree FDureeMin = 0;
    TypeDuree FDureeSequence = 0;
    TypeOptionsSaisieDuree FOptions;

    static constexpr TypeDuree DureeLimite = 20000;

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool FiltrerTouche(QKeyEvent* AEvent) override;

private:
    void SurSortie(QObject* ASender);
    bool FChangementPolice = false;
};

// The undefined duration (not a number).
TypeDuree DureeIndefinie();

bool SaisirChaine(QWidget* AControle, const TRect& ARect, int32_t ALongueurMax, bool ASelectionnerTout,
                  bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, QString& ATexte, const TypeProcKeyOverride& AFiltre = {},
                  bool AAbandonSiInchange = false);
// AControle answers IControleFacadeEdition; False without opening anything when an edit was open
// (that one is validated).
bool SaisirChaineSurControle(QWidget* AControle, int32_t ALongueurMax, bool ASelectionnerTout, bool ASaisieObligatoire,
                             TypeFonctionToucheValidation AFonctionTouches, TypeToucheDeValidation& AToucheFinale,
                             QString& ATexte, const TypeProcKeyOverride& AFiltre = {});
bool SaisirEntier(QWidget* AControle, const TRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool ASelectionnerTout, bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, int32_t& AValeur, bool& AVide, bool AVideAutorise,
                  const QString& ATexteSpecial, const QString& AMessageErreur, bool AAbandonSiInchange);
bool SaisirEntier(QWidget* AControle, const TRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool ASelectionnerTout, bool ASaisieObligatoire, TypeFonctionToucheValidation AFonctionTouches,
                  TypeToucheDeValidation& AToucheFinale, int32_t& AValeur, const QString& ATexteSpecial,
                  const QString& AMessageErreur, bool AAbandonSiInchange);
bool SaisirEntierSurControle(QWidget* AControle, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                             bool ASelectionnerTout, bool ASaisieObligatoire,
                             TypeFonctionToucheValidation AFonctionTouches, TypeToucheDeValidation& AToucheFinale,
                             int32_t& AValeur, const QString& ATexteSpecial, const QString& AMessageErreur);
// Durations in days.
bool SaisirDuree(QWidget* AControle, const TRect& ARect, TypeDuree ADureeMin, TypeDuree ADureeMax,
                 TypeDuree ADureeSequence, TypeToucheDeValidation& AToucheFinale, TypeDuree& ADuree,
                 TypeOptionsSaisieDuree AOptions);
bool SaisirHeure(QWidget* AControle, const TRect& ARect, TypeToucheDeValidation& AToucheFinale, TDateTime& AHeure,
                 QString& ATexte);
bool SaisirHeureSurControle(QWidget* AControle, TypeToucheDeValidation& AToucheFinale, TDateTime& AHeure,
                            QString& ATexte);

// The editor of the edit under way (nil when none): for the tests and the developers' tools.
QWidget* EditeurEnPlaceOuvert();
