#pragma once
// "Configuration HTTP": the modal window in which the user chooses how the program's HTTP
// requests reach the Internet, sees the proxies with stored credentials, allows old TLS versions
// and tests the configuration. Everything is read and written through IConfigClientsHttp: the
// form keeps no settings of its own and follows the configuration's changes while it exists.
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "application/GestionRapportErreur.h"
#include "core/ResourceString.h"

#include <functional>

class TListeSelec;
class TContenuSelecProxiesAvecAuth;
struct IContainerListeSelec;
class TVWButton;
class TVWCheckBox;
class TVWLabel;
class TVWPanelTitre;
class TVWRadioButton;

// A field of the form: its colour says whether it can be chosen now.
class TEditConfigClientsHttp : public TVWEdit
{
public:
    using TVWEdit::TVWEdit;
    void Colorer(TColor ACouleur) { AppliquerCouleur(ACouleur); }
};

VW_RESOURCESTRING_EXTERNE(SCaptionConfigurationHttp);
VW_RESOURCESTRING_EXTERNE(SAucuneMeilleureConfiguration);
VW_RESOURCESTRING_EXTERNE(SCaptionTestConfigCourante);

class TFicheConfigClientsHttp : public TAvecInterfaces<TVWSkinForm, IAbonneChangementConfigClientsHttp>
{
    VW_CLASS(TFicheConfigClientsHttp, TVWSkinForm)
public:
    // The dialogs the form opens; the tests replace them to see what was asked.
    struct TDialogues
    {
        std::function<bool(IConfigClientsHttp*, IAttente*, bool AHttps, QWidget* AAncrage)> ChoisirProxy;
        std::function<bool(IConfigClientsHttp*, QWidget* AAncrage)> ChoisirExceptions;
        std::function<bool(IConfigClientsHttp*, IAttente*, QWidget* AAncrage)> ChoisirUrl;
        std::function<bool(IConfigClientsHttp*, const QString&, const TypeTabResultatsTestsConfigClientsHttp&, uint32_t)>
            AfficherResultats;
        std::function<bool(IConfigClientsHttp*, const TypeTabPropositionsModifConfigClientsHttp&)> AfficherPropositions;
        std::function<void(const QString&)> Information;
        std::function<Qt::KeyboardModifiers()> Modificateurs;
    };
    static TDialogues& Dialogues();
    static void RetablirDialogues();

    TFicheConfigClientsHttp(QObject* AOwner, IConfigClientsHttp* AConfig, IAttente* AAttente,
                            bool AChercherMeilleureConfig);
    ~TFicheConfigClientsHttp() override;

    // Refreshes every control from the configuration.
    void Afficher();
    // IAbonneChangementConfigClientsHttp
    void SurChangementConfig() override { Afficher(); }

    // The handlers (the tests call them as the clicks do).
    void rbClick(TypeGenreConfigProxyClientsHttp AGenre);
    void btnProxyVelloriaClick(bool AHttps);
    void btnTabExceptionsProxiesVelloriaClick();
    void btnUrlConfigProxiesClick();
    void cbAnciennesVersionsTLSClick();
    void btnCopierConfigVelloriaVersConfigSystemeClick();
    void btnTesterClick(Qt::KeyboardModifiers AModificateurs);
    // The search and its proposals; AMessageSiAucune: the box when nothing better was found.
    void ChercherMeilleureConfig(bool AMessageSiAucune);

    // ---- Controls
    TVWPanelTitre* ptChoixProxy = nullptr;
    TVWRadioButton* rbConfigSysteme = nullptr;
    TEditConfigClientsHttp* edProxyHttpSysteme = nullptr;
    TEditConfigClientsHttp* edProxyHttpsSysteme = nullptr;
    TEditConfigClientsHttp* edTabExceptionsProxiesSysteme = nullptr;
    TVWRadioButton* rbConfigVelloria = nullptr;
    TEditConfigClientsHttp* edProxyHttpVelloria = nullptr;
    TVWButton* btnProxyHttpVelloria = nullptr;
    TEditConfigClientsHttp* edProxyHttpsVelloria = nullptr;
    TVWButton* btnProxyHttpsVelloria = nullptr;
    TEditConfigClientsHttp* edTabExceptionsProxiesVelloria = nullptr;
    TVWButton* btnTabExceptionsProxiesVelloria = nullptr;
    TVWButton* btnCopierConfigVelloriaVersConfigSysteme = nullptr;
    TVWRadioButton* rbUrlConfigProxies = nullptr;
    TEditConfigClientsHttp* edUrlConfigProxies = nullptr;
    TVWButton* btnUrlConfigProxies = nullptr;
    TVWRadioButton* rbWpad = nullptr;
    TVWPanelTitre* ptAuthentification = nullptr;
    TListeSelec* lstProxiesAvecInfoAuth = nullptr;   // its trash forgets the selected proxies' credentials
    TVWLabel* lblAucunAuthentifiant = nullptr;
    TContenuSelecProxiesAvecAuth* ContenuProxiesAvecAuth() const { return FContenuAuth; }
    TVWPanelTitre* ptAnciennesVersionsTLS = nullptr;
    TVWCheckBox* cbAnciennesVersionsTLS = nullptr;
    TVWButton* btnFermer = nullptr;
    TVWButton* btnTester = nullptr;

    // The colours of read-only and editable fields.
    TColor CouleurLectureSeule() const { return FCouleurLectureSeule; }
    TColor CouleurEditable() const { return FCouleurEditable; }

protected:
    void showEvent(QShowEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void rbGenreClick(QObject* ASender);
    void SurBoutonProxyHttp(QObject*);
    void SurBoutonProxyHttps(QObject*);
    void SurBoutonExceptions(QObject*);
    void SurBoutonUrl(QObject*);
    void SurCaseTLS(QObject*);
    void SurBoutonCopier(QObject*);
    void SurBoutonTester(QObject*);
    void Construire();
    void Capter(TEditConfigClientsHttp* AEdit);

    RefPtr<IConfigClientsHttp> FConfig;
    RefPtr<IAttente> FAttente;
    TContenuSelecProxiesAvecAuth* FContenuAuth = nullptr;   // owned, freed after its list
    RefPtr<IContainerListeSelec> FContainerAuth;
    bool FChercherMeilleureConfig;
    bool FRechercheDemandee = false;
    bool FAbonne = false;
    bool FEnAffichage = false;
    TColor FCouleurLectureSeule;
    TColor FCouleurEditable;
};

// The proxies whose credentials are stored, one column; deleting forgets their credentials.
class TContenuSelecProxiesAvecAuth : public TContenuSelec
{
    VW_CLASS(TContenuSelecProxiesAvecAuth, TContenuSelec)
public:
    explicit TContenuSelecProxiesAvecAuth(IConfigClientsHttp* AConfig) : FConfig(AConfig) {}

    void Charger() { FLignes = FConfig->GetTabProxiesAvecInfoAuth(); }
    const QStringList& Lignes() const { return FLignes; }
    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    int32_t GetNbLignes(TListeSelec*) override { return int32_t(FLignes.size()); }
    QString GetTexteCellule(TListeSelec*, int32_t, int32_t ALigne) override { return FLignes.value(ALigne); }
    QString GetTexteTitre(TListeSelec*, int32_t, int32_t) override;
    bool EstLectureSeule(TListeSelec*, int32_t, int32_t) override { return true; }
    bool AutoriserSuppression(TListeSelec*, const TypeLignesSelec& ALignes, QString&) override { return !ALignes.isEmpty(); }
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;
    std::function<void()> ApresSuppressionFaite;

private:
    RefPtr<IConfigClientsHttp> FConfig;
    QStringList FLignes;
};

// The window's own message: the search asked at opening.
inline constexpr int32_t MessageChercherMeilleureConfig = 1124;
