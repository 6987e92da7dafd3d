/*
 * Lets a test script what a selection list is told by its content and journal what the list asked,
 * so that both the outcome and the order of calls can be checked. A test builds a TBancActions,
 * sets the answer fields of its Contenu, drives the grid with Clic and DoubleClic or calls the
 * list directly, then reads the journals and the lines added or removed. The bench empties Appels
 * and the container's journal at the end of its set-up, so these two start with the test's own
 * actions. TEnregistreurMessages is separate from the bench and must be alive before the action
 * whose messages are to be caught.
 */
#pragma once
// A content of the tests that records what the list asks it while editing, creating, deleting,
// moving and clicking, with answers set by each test; a recording message service; a bench of a
// real frame offscreen with a recording container; and mouse helpers on the grid's cells.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"

#include <QTest>
#include <functional>

namespace EssaiListeSelec {

// The fields are either answers the test sets or traces it reads. By default edits, creations,
// deletions and drops are accepted, so a test sets just the refusal or failure it is about.
class TContenuActions : public TContenuEssai
{
public:
    // One journal for several kinds of call, so their relative order can be compared. Drop checks,
    // searches, hints and group openings do not write here; some of them have their own field.
    QStringList Appels;   // "Editer 0 1 2" (mode, column, line), "EditerPlusieurs 0", "Creer 1", ...
    // Each may move ALigne or raise; unset: the edit is made.
    std::function<bool(TypeModeEditionSelec, int32_t, int32_t&)> SurEditer;
    std::function<bool(int32_t, int32_t&)> SurEditerPlusieurs;
    // Consulted for state 3 alone; Creer answers true for the other states whatever this holds.
    bool CreationAcceptee = true;
    bool SuppressionAutorisee = true;
    bool SuppressionFaite = true;
    // The exception leaves after the call is journaled, so Appels shows the attempt even though it
    // failed.
    bool LeverEnSupprimant = false;
    QString MessageSuppression;
    bool AvalerExceptions = false;
    QList<int32_t> ModesExceptions;
    std::function<int32_t(const TypeCoordListeSelec&, const TypeCoordListeSelec&)> SurDeplacer;
    bool DepotAutorise = true;
    QList<int32_t> LignesCumul;
    QList<int32_t> ColonnesLectureSeule;
    int32_t LigneTrouvee = -2;   // ChercherLigne's answer
    QList<int32_t> Recherches;
    QString TitreGlisser;
    QList<int32_t> CochesGenerales;   // the state each general-box click was given
    QString HintForce;                // GetHintCellule's text; forced when set
    int32_t NbLiberations = 0;
    // The override counts and leaves its bool argument alone, so the caller's own value stands.
    int32_t NbRequetesSelection = 0;
    bool ColonnesChangees = false;   // MettreAJourColonnes's answer
    bool CellulesHtml = false;
    bool FusionLigne = false;   // every cell merged with its line
    QList<QPair<int32_t, bool>> Deploiements;
    // A negative value leaves Nb as it is; 0 is a real count and empties the content.
    int32_t NbApresDeploiement = -1;   // the count of lines once a group opens or closes
    std::function<void()> SurFinEdition;   // at the end of each edit sequence

    bool Editer(TListeSelec*, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override
    {
        Appels.append(QStringLiteral("Editer %1 %2 %3").arg(int32_t(AMode)).arg(AColonne).arg(ALigne));
        return SurEditer ? SurEditer(AMode, AColonne, ALigne) : true;
    }
    bool EditerPlusieurs(TListeSelec*, int32_t AEtat, int32_t& ALigne) override
    {
        Appels.append(QStringLiteral("EditerPlusieurs %1").arg(AEtat));
        return SurEditerPlusieurs ? SurEditerPlusieurs(AEtat, ALigne) : true;
    }
    bool Creer(TListeSelec*, int32_t AEtat) override
    {
        Appels.append(QStringLiteral("Creer %1").arg(AEtat));
        return AEtat != 3 || CreationAcceptee;
    }
    bool TraiterException(int32_t AMode, const std::exception&) override
    {
        // The mode is recorded whether or not the exception is then swallowed.
        ModesExceptions.append(AMode);
        return AvalerExceptions;
    }
    bool AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString& AMessage) override
    {
        Appels.append(QStringLiteral("AutoriserSuppression %1").arg(ALignes.size()));
        // Set on acceptance as well as on refusal, so a test can pair a message with either
        // answer.
        AMessage = MessageSuppression;
        return SuppressionAutorisee;
    }
    bool Supprimer(TListeSelec*, const TypeLignesSelec& ALignes) override
    {
        Appels.append(QStringLiteral("Supprimer %1").arg(ALignes.size()));
        if (LeverEnSupprimant) throw Exception(QStringLiteral("suppression"));
        return SuppressionFaite;
    }
    void ApresSuppression(TListeSelec*, const TypeLignesSelec&) override { Appels.append(QStringLiteral("ApresSuppression")); }
    int32_t DeplacerLignes(TListeSelec* AListe, const TypeCoordListeSelec& ASource, const TypeCoordListeSelec& ACible) override
    {
        // Ranks of source and target, in that order; the move itself is left to the base content
        // unless SurDeplacer is set.
        Appels.append(QStringLiteral("DeplacerLignes %1 %2").arg(ASource.Rang).arg(ACible.Rang));
        return SurDeplacer ? SurDeplacer(ASource, ACible) : TContenuEssai::DeplacerLignes(AListe, ASource, ACible);
    }
    bool AutoriserDepot(TListeSelec*, const TypeCoordListeSelec&, const TypeCoordListeSelec&, bool) override
    {
        return DepotAutorise;
    }
    bool EstLigneCumul(TListeSelec*, int32_t ALigne) override { return LignesCumul.contains(ALigne); }
    bool EstLectureSeule(TListeSelec*, int32_t AColonne, int32_t) override { return ColonnesLectureSeule.contains(AColonne); }
    int32_t ChercherLigne(TListeSelec*, const QString&) override { return LigneTrouvee; }
    void SurRecherche(TListeSelec*, int32_t ALigne) override { Recherches.append(ALigne); }
    QString GetTitreGlisser(TListeSelec*, const TypeCoordListeSelec&) override { return TitreGlisser; }
    bool GetLignesCocheGenerale(TListeSelec* AListe, TypeEtatCoche AEtat, TypeLignesSelec& ALignes) override
    {
        // Recorded first, then the base content picks the lines, so the click keeps its ordinary
        // effect.
        CochesGenerales.append(int32_t(AEtat));
        return TContenuEssai::GetLignesCocheGenerale(AListe, AEtat, ALignes);
    }
    QString GetHintCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, bool& AForce) override
    {
        if (HintForce.isEmpty()) return TContenuEssai::GetHintCellule(AListe, AColonne, ALigne, AForce);
        AForce = true;
        return HintForce;
    }
    void ApresLiberationControles(TListeSelec*) override { ++NbLiberations; }
    void SurFinEditionListe(TListeSelec*) override
    {
        if (SurFinEdition) SurFinEdition();
    }
    void SurDeploiement(TListeSelec*, int32_t ALigne, bool ADeploye) override
    {
        Deploiements.append({ALigne, ADeploye});
        // Nb changes inside the notification, so the next GetNbLignes already gives the new count.
        if (NbApresDeploiement >= 0) Nb = NbApresDeploiement;
    }
    int32_t GetNbLignes(TListeSelec*) override { return Nb; }
    bool GetOptionsAffichageCellule(TListeSelec*, int32_t, int32_t, TypeOptionsAffichageCellule& AOptions) override
    {
        // Written for each cell asked about, over whatever the caller had put in these two
        // options.
        AOptions.FAfficherEnHtml = CellulesHtml;
        AOptions.FusionLigneEntiere = FusionLigne;
        return true;
    }
    void SurRequeteSelection(TListeSelec*, int32_t, int32_t, bool&) override { ++NbRequetesSelection; }
    bool MettreAJourColonnes(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&) override { return ColonnesChangees; }
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& A, const TypeLignesSelec& R) override
    {
        Appels.append(QStringLiteral("MemoriserSelection"));
        return TContenuEssai::MemoriserSelection(AListe, A, R);
    }
};

class TMessagesListe : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesListe, TObjetInterfacable)
public:
    TMessagesListe() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*,
                            bool, bool, uint8_t, uint8_t) override
    {
        // Text and title are joined, as in "Supprimer ? | Liste"; the variant with a delay stores
        // the text alone, so expected strings differ between the two.
        Messages.append(AMessage + QStringLiteral(" | ") + ATitre);
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages.append(AMessage);
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

// The recorder is the message service for the scope's duration.
class TEnregistreurMessages
{
public:
    TEnregistreurMessages()
        : Messages(NewObject<TMessagesListe>()), FPile(NewObject<TPileGestionMessageSimple>(Messages.Get()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    // The body runs before the members are released, so the stack is still alive when its
    // registration goes.
    ~TEnregistreurMessages() { TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>()); }
    // Must stay declared before FPile: members are built in declaration order, and FPile is built
    // from Messages.Get().
    RefPtr<TMessagesListe> Messages;

private:
    RefPtr<TPileGestionMessageSimple> FPile;
};

// A frame with columns 0 to 3 over a content of ANb lines, offscreen, with a recording container,
// a clock the test moves and a double-click time of 400 ms.
struct TBancActions
{
    // Declared before Liste so that it is destroyed after it: the list is handed plain pointers to
    // the content and the container.
    TPropre<TContenuActions>     Contenu = NouveauContenu<TContenuActions>();
    RefPtr<TContainerEssai>      Container{NewObject<TContainerEssai>()};
    std::unique_ptr<TListeSelec> Liste;
    // Time moves when a test writes this field; two clicks with no write between them carry the
    // same instant. The list reads it through a lambda that captures the bench, so the bench must
    // stay where it was built.
    uint64_t                     Horloge = 1000;

    explicit TBancActions(TypeOptionsListeSelec AOptions, int32_t ANb = 8, QList<TypeEtatCoche> AEtats = {},
                          QList<double> ATitres = {})
    {
        // Set before SetContenu, so the list finds the lines and states when it takes the content.
        Contenu->Nb = ANb;
        Contenu->Etats = AEtats;
        Liste = NouvelleListe(false, Container.Get());
        Liste->resize(400, 500);
        Liste->SetHorloge([this] { return Horloge; });
        Liste->SetDelaiDoubleClic([] { return 400; });
        Liste->DefinirColonnes({0, 1, 2, 3}, {60, 60, 60, 60}, {}, {});
        Liste->DefinirColonnesEditables({1, 2}, {1, 3});
        if (!ATitres.isEmpty()) Liste->DefinirLignesTitre(ATitres);
        // EXPECT rather than ASSERT: ASSERT returns from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
        Container->Journal.clear();
        Contenu->Appels.clear();
    }
    TListeSelec& L() { return *Liste; }
    TVelloriaListe* Grille() const { return Liste->ListeChoix->Liste(); }
    TVWSkinListe* ListeChoix() const { return Liste->ListeChoix; }
    // The centre of a grid cell: the grid column of a content column, or the check column (-1).
    QPoint Centre(int32_t AColonneContenu, int32_t ALigne) const
    {
        // A negative column stands for grid column 0, which is the check column when the list has
        // one; without it the point falls on the first content column. Positions are computed at
        // each call, so they follow a layout changed since. A cell from 60 to 120 gives x = 90.
        const int32_t g = AColonneContenu < 0 ? 0 : Liste->ColonneContenuEnColonneListe(AColonneContenu);
        const TRect r = Liste->ListeChoix->CellRect(g, Liste->LigneContenuEnLigneListe(ALigne));
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void Clic(int32_t AColonne, int32_t ALigne, Qt::KeyboardModifiers AShift = {})
    {
        QTest::mouseClick(Grille(), Qt::LeftButton, AShift, Centre(AColonne, ALigne));
    }
    // The second click of a double click, as Qt delivers it after the first one.
    void DoubleClic(int32_t AColonne, int32_t ALigne, Qt::KeyboardModifiers AShift = {})
    {
        // Call Clic first for a full double click. The centre is computed again for the release,
        // so if this event moves the cell, the release lands on its new place.
        QTest::mouseDClick(Grille(), Qt::LeftButton, AShift, Centre(AColonne, ALigne));
        QTest::mouseRelease(Grille(), Qt::LeftButton, AShift, Centre(AColonne, ALigne));
    }
    TypeLignesSelec Ajoutees() { return Liste->GetLignesAjoutees(); }
    TypeLignesSelec Retirees() { return Liste->GetLignesRetirees(); }
};

}   // namespace EssaiListeSelec
