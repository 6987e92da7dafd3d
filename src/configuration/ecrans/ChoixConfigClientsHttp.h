#pragma once
// The small dialogs of the HTTP configuration form: the proxy, exception and automatic
// configuration address choosers, the test results and the proposals of a search. Each is the
// selection dialog over a content that reads and changes the configuration only through
// IConfigClientsHttp.
//
// Proxy names and addresses come from scripts, WPAD and browsers' files: what is put into HTML
// is escaped, so that a name can add neither markup nor a link.
#include "CommunProduits/Affichage/listeselection/ContenuSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "application/GestionRapportErreur.h"
#include "core/ResourceString.h"

#include <functional>

VW_RESOURCESTRING_EXTERNE(SPasDeServeurProxy);
VW_RESOURCESTRING_EXTERNE(SAucunServeur);
VW_RESOURCESTRING_EXTERNE(SAdresseConfigHttpMalFormee);
VW_RESOURCESTRING_EXTERNE(SCaptionServeursProxy);
VW_RESOURCESTRING_EXTERNE(SCaptionServeursEnAccesDirect);
VW_RESOURCESTRING_EXTERNE(SCaptionAdressesConfigAuto);
VW_RESOURCESTRING_EXTERNE(SBoutonTester);
VW_RESOURCESTRING_EXTERNE(SBoutonChercherMeilleureConfig);
VW_RESOURCESTRING_EXTERNE(SCaptionModificationsSuggerees);
VW_RESOURCESTRING_EXTERNE(SOptionConfigSysteme);
VW_RESOURCESTRING_EXTERNE(SOptionConfigVelloria);
VW_RESOURCESTRING_EXTERNE(SOptionUrlConfig);
VW_RESOURCESTRING_EXTERNE(SOptionWpad);
VW_RESOURCESTRING_EXTERNE(SPourConnexionsHttp);
VW_RESOURCESTRING_EXTERNE(SPourConnexionsHttps);
VW_RESOURCESTRING_EXTERNE(SServeursEnAccesDirect);

// An address the choosers accept: it splits as an http(s) URL with its scheme and a host.
bool EstAdresseBienFormee(const QString& AAdresse);

// The HTML of a proposal, every outside text escaped.
QString HtmlPropositionModifConfigClientsHttp(const TypePropositionModifConfigClientsHttp& AProposition);

// Lines of texts kept by the configuration: filled from it, edited, created and deleted through it.
class TContenuSelecTextesConfigHttp : public TContenuSelec
{
    VW_CLASS(TContenuSelecTextesConfigHttp, TContenuSelec)
public:
    // The in-place entry of a line's text (AColonne, ALigne as the list gives them); false when
    // abandoned. The tests replace it.
    using TSaisie = std::function<bool(TListeSelec* AListe, int32_t AColonne, int32_t ALigne, QString& ATexte)>;
    static void DefinirSaisie(TSaisie ASaisie);

    explicit TContenuSelecTextesConfigHttp(IConfigClientsHttp* AConfig);

    const QStringList& Lignes() const { return FLignes; }
    // What an entry ends with: ALigne -1 for the creation line. True when something changed.
    bool AppliquerSaisie(int32_t ALigne, const QString& ATexte);

    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    int32_t GetNbLignes(TListeSelec*) override { return int32_t(FLignes.size()); }
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override;
    bool AutoriserCreation(TListeSelec*) override { return true; }
    bool Creer(TListeSelec* AListe, int32_t AEtatCreation) override;
    bool AutoriserSuppression(TListeSelec* AListe, const TypeLignesSelec& ALignes, QString& AMessage) override;
    bool Supprimer(TListeSelec* AListe, const TypeLignesSelec& ALignes) override;

protected:
    virtual void Charger() = 0;
    // The lines chosen at opening.
    virtual TypeLignesSelec LignesCourantes() = 0;
    virtual bool Modifiable(int32_t ALigne);
    virtual bool AdresseExigee() const { return false; }
    virtual void Ajouter(const QString& ATexte) = 0;
    virtual void Renommer(const QString& AAvant, const QString& AApres) = 0;
    virtual void SupprimerTextes(const QStringList& ATextes) = 0;
    // The text created or renamed becomes the current value (proxies, addresses).
    virtual void SurNouveauTexte(const QString&) {}
    QStringList Textes(const TypeLignesSelec& ALignes) const;
    // The lines whose text equals one of the values, letter case ignored.
    TypeLignesSelec LignesDe(const QStringList& AValeurs) const;

    RefPtr<IConfigClientsHttp> FConfig;
    QStringList FLignes;
    QString FTitre;
    bool FCree = false;
    // A text created or renamed became the current value: the next filling chooses it.
    bool FChoisirCourant = false;
};

// An empty entry (no proxy) then the known proxies.
class TContenuSelecProxy : public TContenuSelecTextesConfigHttp
{
    VW_CLASS(TContenuSelecProxy, TContenuSelecTextesConfigHttp)
public:
    TContenuSelecProxy(IConfigClientsHttp* AConfig, IAttente* AAttente, bool AHttps);

    const QString& Courant() const { return FCourant; }
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;

protected:
    void Charger() override;
    TypeLignesSelec LignesCourantes() override { return LignesDe({FCourant}); }
    bool Modifiable(int32_t ALigne) override;
    void Ajouter(const QString& ATexte) override { FConfig->AjouterProxyConnu(ATexte); }
    void Renommer(const QString& AAvant, const QString& AApres) override { FConfig->RenommerProxyConnu(AAvant, AApres); }
    void SupprimerTextes(const QStringList& ATextes) override { FConfig->SupprimerTabProxiesConnus(ATextes); }
    void SurNouveauTexte(const QString& ATexte) override { FCourant = ATexte; }

private:
    RefPtr<IAttente> FAttente;
    bool FHttps;
    QString FCourant;
};

class TContenuSelecException : public TContenuSelecTextesConfigHttp
{
    VW_CLASS(TContenuSelecException, TContenuSelecTextesConfigHttp)
public:
    explicit TContenuSelecException(IConfigClientsHttp* AConfig);

    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;

protected:
    void Charger() override { FLignes = FConfig->GetTabExceptionsProxiesConnues(); }
    TypeLignesSelec LignesCourantes() override { return LignesDe(FCourantes); }
    bool Modifiable(int32_t ALigne) override;
    void Ajouter(const QString& ATexte) override { FConfig->AjouterExceptionProxiesConnue(ATexte); }
    void Renommer(const QString& AAvant, const QString& AApres) override
    {
        FConfig->RenommerExceptionProxiesConnue(AAvant, AApres);
    }
    void SupprimerTextes(const QStringList& ATextes) override { FConfig->SupprimerTabExceptionsProxiesConnues(ATextes); }

private:
    QStringList FCourantes;
};

class TContenuSelecUrlConfig : public TContenuSelecTextesConfigHttp
{
    VW_CLASS(TContenuSelecUrlConfig, TContenuSelecTextesConfigHttp)
public:
    TContenuSelecUrlConfig(IConfigClientsHttp* AConfig, IAttente* AAttente);

    const QString& Courant() const { return FCourant; }
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;

protected:
    void Charger() override { FLignes = FConfig->GetTabUrlConfigProxiesConnues(); }
    TypeLignesSelec LignesCourantes() override { return LignesDe({FCourant}); }
    bool AdresseExigee() const override { return true; }
    void Ajouter(const QString& ATexte) override { FConfig->AjouterUrlConfigProxiesConnue(ATexte); }
    void Renommer(const QString& AAvant, const QString& AApres) override
    {
        FConfig->RenommerUrlConfigProxiesConnue(AAvant, AApres);
    }
    void SupprimerTextes(const QStringList& ATextes) override { FConfig->SupprimerTabUrlConfigProxiesConnues(ATextes); }
    void SurNouveauTexte(const QString& ATexte) override { FCourant = ATexte; }

private:
    RefPtr<IAttente> FAttente;
    QString FCourant;
};

// The test addresses with their results; the user's addresses are edited here too.
class TContenuSelecResultat : public TContenuSelecTextesConfigHttp
{
    VW_CLASS(TContenuSelecResultat, TContenuSelecTextesConfigHttp)
public:
    // Shift+Ctrl held: the tests replace it.
    using TModificateurs = std::function<Qt::KeyboardModifiers()>;
    static void DefinirModificateurs(TModificateurs AModificateurs);
    // Opens the traces file with the desktop's handler: the tests replace it.
    using TOuvertureFichier = std::function<void(const QString& AFichier)>;
    static void DefinirOuvertureFichier(TOuvertureFichier AOuverture);

    TContenuSelecResultat(IConfigClientsHttp* AConfig, const TypeTabResultatsTestsConfigClientsHttp& AResultats);

    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    QString GetTexteTitre(TListeSelec* AListe, int32_t AColonne, int32_t ANiveau) override;
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    // Each state's glyph before its text.
    TypeInfoChar GetCaractereCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                     TypeOptionsAffichageImageCellule& AOptions) override;
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override;
    // Writes the line's automatic-proxy traces to "TracesAutoProxy.log" of the temporary folder
    // and opens it; the file's path, empty when there were no traces.
    QString OuvrirTraces(int32_t ALigne);

protected:
    void Charger() override { FLignes = FConfig->GetTabUrlTest(); }
    TypeLignesSelec LignesCourantes() override { return {}; }
    bool Modifiable(int32_t ALigne) override;
    bool AdresseExigee() const override { return true; }
    void Ajouter(const QString& ATexte) override { FConfig->AjouterUrlTest(ATexte); }
    void Renommer(const QString& AAvant, const QString& AApres) override { FConfig->RenommerUrlTest(AAvant, AApres); }
    void SupprimerTextes(const QStringList& ATextes) override { FConfig->SupprimerTabUrlTest(ATextes); }

private:
    static bool ShiftCtrl();
    TypeTabResultatsTestsConfigClientsHttp FResultats;
    QStringList FTitres;
    QStringList FEtats;
};

class TContenuSelecProposition : public TContenuSelec
{
    VW_CLASS(TContenuSelecProposition, TContenuSelec)
public:
    TContenuSelecProposition(IConfigClientsHttp* AConfig, const TypeTabPropositionsModifConfigClientsHttp& APropositions);

    const QStringList& Html() const { return FHtml; }
    bool MemoriserSelection(TListeSelec* AListe, const TypeLignesSelec& AAjoutees,
                            const TypeLignesSelec& ARetirees) override;
    bool Remplir(TListeSelec* AListe, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees, int32_t& ANbLignes,
                 bool AGarderSelection) override;
    int32_t GetNbLignes(TListeSelec*) override { return int32_t(FHtml.size()); }
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override;
    bool GetOptionsAffichageCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne,
                                    TypeOptionsAffichageCellule& AOptions) override;
    int32_t GetHauteurLigne(TListeSelec* AListe, int32_t ALigne) override;
    // Links of a cell lead nowhere: a proposal is chosen by its line.
    void AvantNavigationHtml(TListeSelec*, int32_t, int32_t, TObject*, uint32_t) override {}

private:
    RefPtr<IConfigClientsHttp> FConfig;
    TypeTabPropositionsModifConfigClientsHttp FPropositions;
    QStringList FHtml;
};

// The "Tester" buttons of the proxy and address choosers.
class TTesteurProxy
{
public:
    TTesteurProxy(IConfigClientsHttp* AConfig, IAttente* AAttente, TVWSelec* ASelec, TContenuSelecProxy* AContenu);
    TypeResultatActionCustom Tester(const TRect& ARect);

    IConfigClientsHttp* FConfigHttp;
    IAttente* FAttente;
    TVWSelec* FSelec;
    TContenuSelecProxy* FContenuSelec;
};

class TTesteurUrlConfig
{
public:
    TTesteurUrlConfig(IConfigClientsHttp* AConfig, IAttente* AAttente, TVWSelec* ASelec, TContenuSelecUrlConfig* AContenu);
    TypeResultatActionCustom Tester(const TRect& ARect);

    IConfigClientsHttp* FConfigHttp;
    IAttente* FAttente;
    TVWSelec* FSelec;
    TContenuSelecUrlConfig* FContenuSelec;
};

// The results dialog with its "Chercher une meilleure configuration" button.
class TVWSelecAvecMeilleureConfiguration : public TVWSelec
{
    VW_CLASS(TVWSelecAvecMeilleureConfiguration, TVWSelec)
public:
    using inherited::inherited;
    bool MeilleureDemandee = false;
};

// Option bits of AfficherResultats.
inline constexpr uint32_t OptionResultatsColonneProxy = 1;
inline constexpr uint32_t OptionResultatsChercherMeilleure = 2;

// Runs a test's wait indicator around AOperation.
TypeTabResultatsTestsConfigClientsHttp AvecIndicateurAttente(
    const std::function<TypeTabResultatsTestsConfigClientsHttp()>& AOperation);

bool ChoisirProxyConfigHttp(IConfigClientsHttp* AConfig, IAttente* AAttente, bool AHttps, QWidget* AAncrage);
bool ChoisirExceptionsConfigHttp(IConfigClientsHttp* AConfig, QWidget* AAncrage);
bool ChoisirUrlConfigHttp(IConfigClientsHttp* AConfig, IAttente* AAttente, QWidget* AAncrage);
// True when the user asked for a better configuration.
bool AfficherResultats(IConfigClientsHttp* AConfig, const QString& ACaption,
                       const TypeTabResultatsTestsConfigClientsHttp& AResultats, uint32_t AOptions);
// True when a proposal was applied.
bool AfficherPropositions(IConfigClientsHttp* AConfig, const TypeTabPropositionsModifConfigClientsHttp& APropositions);
