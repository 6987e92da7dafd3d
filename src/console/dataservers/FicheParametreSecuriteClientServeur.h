#pragma once
// The client-server security of a server: the level applied to addresses that are not
// privileged, the privileged, controlled or forbidden address blocks, the addresses each kind of
// application may connect from and the applications a list forbids, and the default mode; the
// connections seen and the security journal in two more tabs. Nothing is kept here: every change
// writes the whole set to the server, and a refusal shows the server's values again.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "application/GestionRapportErreur.h"
#include "application/ServiceVelloriaActualisation.h"
#include "application/identite/InformationApplication.h"
#include "core/execution/Attente.h"
#include "console/dataservers/EditionBlocsIp.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "serialisation/formateurs/JournalEvenements.h"
#include "sessions/types/IPPosteConnecte.h"

#include <array>
#include <functional>

class QLabel;
class QRadioButton;
class QSlider;
class QTabWidget;
class TFrameCP_PanneauControleSecuriteClientServeur;
class TFrameJournalDesEvenements;
class TGestionCacheParametresSecurite;
class TGestionServeurAdministreServeurMD;
class TVWCheckBox;
class TVWLabel;
class TVWSkinListe;

using TypeGenresApplication = EnumSet<TypeGenreApplicationVelloria>;

// The texts of a level (1 to 4): identifiers' protection, UDP saturation journal, UDP limit.
std::array<QString, 3> TextesNiveauSecurite(int32_t ANiveau);

class TFicheParametreSecuriteClientServeur;

class TInfoColonneListeCommune : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneListeCommune(TVWSkinListe* AListe, TFicheParametreSecuriteClientServeur* AFiche);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                   bool& AContinuerEdition) override;
    bool EditableAvecProcedureEdition() override { return true; }

    TFicheParametreSecuriteClientServeur* FFiche;
    TVWSkinListe* FListeSkin;
};

class TFicheParametreSecuriteClientServeur
    : public TAvecInterfaces<TVWSkinFrame, ISourceJournalEvenements, IActualisable>
{
    VW_CLASS(TFicheParametreSecuriteClientServeur, TVWSkinFrame)
public:
    using P = TypeParametreSecuriteClientServeur;
    static constexpr int32_t NombreListes = 7;
    static constexpr int32_t NombreCases = 8;
    // The boxes' (application, list) pairs, in the order of CasesInterdiction.
    static const std::array<std::pair<P, P>, NombreCases> PairesCases;

    explicit TFicheParametreSecuriteClientServeur(QWidget* AOwner);
    ~TFicheParametreSecuriteClientServeur() override;

    void Initialiser(TGestionCacheParametresSecurite* ACache, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                     IAttente* AAttente, TypeGenresApplication AGenres, const QString& AIdentifiantAide, bool APanneauSeul);

    void Actualiser() override;
    TDocumentDOM GetJournal(const QStringList& ACategories, int32_t AIndiceJournal) override;
    TDocumentDOM GetExtractionJournal() override { return {}; }

    void ChargerParametres();
    void ActualiserModeFiltrage();
    void AjusterNombresLignes();
    void SurModificationDonnees();
    void ChangerLeNiveauDeSecurite();
    // The forbidden-applications boxes and the filter's box, as their clicks call them.
    void SurModificationCheckBox(QObject* ASender = nullptr);
    void SurCheckBoxClick(QObject* ASender = nullptr);
    void PageControlSecuriteChange(int AIndex);
    void ActualiserPanneauControle();
    // A list's edit on a data row (ARang from 0; NombreBlocsIp: the creation line).
    void EditerBloc(TVWSkinListe* AListe, int32_t ARang);
    void ListesSurSuppression(TVWSkinListe* AListe);
    QString ListesSurAccederHint(TVWSkinListe* AListe, int32_t ARang) const;
    // The entry a list shows now.
    P Tag(const TVWSkinListe* AListe) const;
    TypeEditionBlocsIp& Edition(P ATag) { return Editions[size_t(Ordinal(ATag))]; }

    // The dialog of a block; tests give theirs.
    std::function<bool(TypeEditionBlocsIp&, int32_t)> EditerBlocIp;
    // The password rules of the network's users, from the link under the level; no link without it.
    std::function<void()> OuvrirReglesMotsDePasse;
    void LabelReglesMotsDePasseClick(QObject* ASender = nullptr);
    // What the last write sent, by the server's refusal; empty when all went through.
    QString DernierRefus;

    std::array<TypeEditionBlocsIp, 9> Editions;
    TGestionCacheParametresSecurite* Cache = nullptr;   // not owned
    TypeGenresApplication Genres;
    bool PanneauSeul = false;
    // The forbidden-applications value last read: the bits without a box come from it.
    uint32_t InterdictionLue = 0;

    QLabel* OkTPanelTitre = nullptr;
    QTabWidget* PageControlSecurite = nullptr;
    QWidget* TabSheetTouteConnexion = nullptr;
    QWidget* TabSheetVoirLesConnexions = nullptr;
    QWidget* TabSheetJournalEvenements = nullptr;
    QWidget* GroupBoxNiveauSecurite = nullptr;
    QSlider* TrackBarNiveauSecurite = nullptr;
    std::array<QLabel*, 4> LabelsNiveaux{};
    QLabel* LabelTitreTexteNiveauSecurite = nullptr;
    std::array<QLabel*, 3> LabelsTexteNiveau{};
    TVWLabel* LabelReglesMotsDePasse = nullptr;
    QWidget* GroupBoxAdresseApplications = nullptr;
    std::array<QWidget*, 5> PanelsApplications{};   // serveur, .net, relais, service web, échange
    std::array<QLabel*, 5> LabelsAutoriser{};
    QLabel* LabelInterdireCesAdressesPour = nullptr;
    QLabel* LabelInfoFonctionnementMode = nullptr;
    QLabel* LabelAdressesPrivilegiees = nullptr;
    QLabel* LabelInfoPrivilegiees = nullptr;
    QLabel* LabelAdressesControlees = nullptr;
    QLabel* LabelInfoControlees = nullptr;
    QRadioButton* RadioButtonInterdireParDefaut = nullptr;
    QRadioButton* RadioButtonControlerParDefaut = nullptr;
    TVWCheckBox* CheckBoxAdresseApplication = nullptr;
    TVWSkinListe* ListeAdressesPrivilegieesClient = nullptr;
    TVWSkinListe* ListeAdressesControleesOuInterditesClient = nullptr;
    // serveur, .net, relais, service web, échange: in the order of PanelsApplications
    std::array<TVWSkinListe*, 5> ListesApplications{};
    std::array<TVWCheckBox*, NombreCases> CasesInterdiction{};
    TFrameCP_PanneauControleSecuriteClientServeur* PanneauControle = nullptr;
    TFrameJournalDesEvenements* FrameJournal = nullptr;

private:
    void InitialiserAffichage();
    void InitialiserListes();
    QList<TVWSkinListe*> Listes() const;
    void Notifier();

    RefPtr<IInformationApplication> FInformation;
    bool FNotifieur = false;
};

// The page "PARAMETRESSECURITE" of a data server: the security page over the entity's cache.
class TFicheParametreSecuriteClientServeurAS : public TFicheParametreSecuriteClientServeur
{
    VW_CLASS(TFicheParametreSecuriteClientServeurAS, TFicheParametreSecuriteClientServeur)
public:
    TFicheParametreSecuriteClientServeurAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite, ISessionsClientsHttp* ASessions,
                                           IAttente* AAttente, uint32_t AOptions, const QString& ANomFiche);
    ~TFicheParametreSecuriteClientServeurAS() override;

private:
    TGestionServeurAdministreServeurMD* FEntite;   // not owned
};

class TInstanciateurFrameParametreSecuriteClientServeurAS : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameParametreSecuriteClientServeurAS, TInstanciateurFrameAS)
public:
    TInstanciateurFrameParametreSecuriteClientServeurAS(TEntiteAdministrable* AEntite, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                        uint32_t AOptions, const QString& ANomFiche)
        : inherited(AEntite), FSessions(ASessions), FAttente(AAttente), FOptions(AOptions), FNomFiche(ANomFiche)
    {
    }
    QWidget* CreerFrame(QWidget* AOwner) override;

private:
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    uint32_t FOptions;
    QString FNomFiche;
};

void DeclarerPageParametresSecurite();
