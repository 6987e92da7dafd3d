#pragma once
// The report engine: printables ask for blocks, laid out row after row and page after page;
// pages are recorded as pictures at the target's resolution, finished with their header and
// footers, numbered, and handed to the target.
#include "core/ObjetInterfacable.h"
#include "printing/BlocImpression.h"
#include "printing/CibleRapport.h"
#include "printing/ExceptionImpression.h"
#include "printing/OptionsImpression.h"

#include <QByteArray>
#include <QIODevice>
#include <QPicture>
#include <memory>
#include <utility>
#include <vector>

struct IProgression;
class TImprimable;
class TRapport;

VW_EXCEPTION_CLASS(EAbortImpressionSource, EAbortImpression);

// Bits of the block options a printable gives with its next block's size.
using TypeOptionsBloc = uint8_t;
constexpr TypeOptionsBloc obNouvellePageAvant = 1;
constexpr TypeOptionsBloc obForcerAGauche = 2;
constexpr TypeOptionsBloc obBlocFixe = 4;
constexpr TypeOptionsBloc obHauteurMinimale = 8;
constexpr TypeOptionsBloc obSauter = 64;

// One recipient or data set; the report prints every printable once per source.
class TSourceImprimable : public TObjetInterfacable
{
    VW_CLASS(TSourceImprimable, TObjetInterfacable)
public:
    TSourceImprimable() : TObjetInterfacable(false) {}
    bool NouvellePage = true;
    bool PremierePagePaysage = false;   // set by the engine
};

// What one generation of pages converts with. The report owns it and hands it to its options'
// users, its printables and its target; each report has its own, so no report frees the
// converter another report (or its preview) is drawing with.
class TContexteGeneration
{
public:
    bool EnCours() const { return bool(FConvertisseur); }
    // Raises outside a generation.
    const TConvertisseurUnitesImp& Convertisseur() const;
    const TConvertisseurUnitesImp* ConvertisseurSiPresent() const { return FConvertisseur.get(); }
    void Remplacer(std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur) { FConvertisseur = std::move(AConvertisseur); }
    void Liberer() { FConvertisseur.reset(); }

private:
    std::unique_ptr<TConvertisseurUnitesImp> FConvertisseur;
};

// Offered by a printable that gives its header and footer models a context.
struct IContexteModeles : virtual IInterface
{
    VW_INTERFACE(IContexteModeles, "{2F7A4C19-6E83-4B5D-9C02-D81B3E6A57F4}")
    virtual IInterface* ContexteModeles() = 0;
};

class TImprimable : public TObjetInterfacable
{
    VW_CLASS(TImprimable, TObjetInterfacable)
public:
    // Registers with the report; the destructor unregisters.
    explicit TImprimable(TRapport* ARapport);
    ~TImprimable() override;

    TRapport* Rapport() const { return FRapport; }
    TOptionsImprimable& Options() const { return *FOptions; }
    TSourceImprimable* Source() const { return FSource; }
    bool EnDebut() const { return FEnDebut; }
    // The generation's converter (raises outside one).
    const TConvertisseurUnitesImp& Convertisseur() const;

    virtual bool Imprimer(TBlocImpression& ABloc, bool APageVierge) = 0;
    virtual void CreerModelesEntetePied() {}
    virtual bool ModelesEntetePiedAChanger();
    virtual int32_t HauteurMinimale(TBlocImpression& ABloc) { (void)ABloc; return 0; }
    virtual void ImprimerRenvois(TBlocImpression& ABloc, bool ATousLesRenvois) { (void)ABloc; (void)ATousLesRenvois; }
    virtual TSize GetTailleBloc(bool APageVierge, bool AModeRenvois, TypeOptionsBloc& AOptionsBloc);
    virtual void GetPlage(int32_t& ADebut, int32_t& AFin) { ADebut = 0; AFin = 1; }
    virtual void Initialiser() {}
    virtual void Preparer();
    virtual void Liberer() {}
    virtual void Terminer() {}
    virtual void PasserALaSuite() = 0;
    virtual bool EstTermine() { return true; }
    virtual bool ARenvois() { return false; }
    virtual bool DoitImprimerRenvois();
    virtual bool AvecPiedDePage() { return true; }
    virtual void DebutPage(TBlocImpression& ABloc, TPoint& AOriginePage, TSize& ATaillePage)
    {
        (void)ABloc; (void)AOriginePage; (void)ATaillePage;
    }
    virtual TRect GetRectReserve() { return {}; }
    virtual void FinPage() {}
    virtual bool AccepteSource(TSourceImprimable* ASource) { (void)ASource; return true; }
    virtual void LireOptions(const TProprietes& AProprietes);
    virtual void EcrireOptions(TProprietes& AProprietes);
    virtual void AppliquerModelesEntetePied();
    virtual void PreparerPage() {}
    virtual void GetNomDocument(int32_t ANumeroPage, QString& ANom) { (void)ANumeroPage; ANom.clear(); }
    virtual void GetNomFichier(QString& ANom) { ANom.clear(); }
    virtual TPrinterOrientation GetOrientation();
    virtual bool AvecCadreAdresse() { return false; }
    virtual bool AvecCadreAdressePage(int32_t, int32_t, int32_t) { return AvecCadreAdresse(); }

    bool ResteAImprimer();
    int32_t HauteurPiedPersonnalise(TCanvas& ACanvas, int32_t ALargeur);
    void DessinerPiedPersonnalise(TCanvas& ACanvas, const TRect& ARect);
    TRect RetrecirParMarges(const TRect& ARect, bool AHorizontalement, bool AVerticalement) const;
    TRect RectDansMarges(const TRect& ARect) const { return RetrecirParMarges(ARect, true, true); }
    void EcrireTexteDansMarges(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignHoriz,
                               int32_t AAlignVert, bool ACouperSiDepasse, const QString& ATexteCoupure) const;

    RefPtr<IModeleEntetePied> ModeleEntete;
    RefPtr<IModeleEntetePied> ModelePied;

protected:
    friend class TRapport;
    TRapport* FRapport;
    std::unique_ptr<TOptionsImprimable> FOptions;   // created by the descendant's constructor
    TSourceImprimable* FSource = nullptr;
    bool FEnDebut = false;
};

// A PDF stream of an archived document, with its document's recipients.
using TypeArchivesDocuments = std::vector<std::pair<std::unique_ptr<QIODevice>, TypeListeDestinatairesImpressionCourrier>>;

class TRapport
{
public:
    TRapport();
    virtual ~TRapport();
    TRapport(const TRapport&) = delete;
    TRapport& operator=(const TRapport&) = delete;

    static constexpr qint64 TailleLotArchives = 100'000'000;

    // --- targets
    void SetCibleRapport(TCibleRapport* ACibleRapport, TypeCibleRapport ATypeCibleRapport);
    TCibleRapport* CibleRapport() const { return FCibleCourante; }
    TypeCibleRapport GetTypeCibleRapport() const { return FTypeCibleCourante; }
    TListeCibleRapport& ListeCibles() { return FListeCibles; }

    // --- running
    bool Lancer();
    void LancerApercu();
    void LibererApercu();
    void SetRangePage(int32_t APremierePage, int32_t ADernierePage);
    virtual void GenererPages();
    void ValiderGenerationPage();
    void LibererPages();
    void NouvellePage(bool APremierePage);
    void NouvellePageBlanche();

    // --- blocks
    TBlocImpression* GetBloc(const TGouttieres* AGouttieres, TSize ATailleBloc, bool AForceAGauche);
    void ReleaseBloc(TBlocImpression*& ABloc, bool AEstResteVierge);
    void AppliquerBlocAdaptatif(TBlocImpression& ABloc);
    TSize DecoupageRegulierDeLaPage(int32_t ANbBlocsX, int32_t ANbBlocsY, const TGouttieres& AGouttieres) const;

    // --- printables, pages, sources
    TImprimable* GetImprimable(int32_t ANum) const;
    int32_t NombreImprimables() const { return int32_t(FImprimables.size()); }
    TImprimable* ImprimableCourant() const { return FImprimableCourant; }
    int32_t NumeroDernierePage() const { return int32_t(FListePages.size()); }
    int32_t NombrePagesApercu() const { return NumeroDernierePage(); }
    QPicture* GetPageApercu(int32_t ANum) const;
    TCanvas* GetCanvasApercu(int32_t ANum) const;
    TCanvas* CanevasCourant() const;
    void ViderSourcesImprimable();
    void AjouterSourceImprimable(TSourceImprimable* ASourceImprimable);
    const std::vector<TSourceImprimable*>& SourcesImprimable() const { return FSourcesImprimable; }

    // The printer's device: refreshed from the current printer outside a generation.
    QPaintDevice* PrinterHandle();
    void SetPrinterHandle(QPaintDevice* AHandle) { FPrinterHandle = AHandle; }

    // --- progress
    RefPtr<IProgression> Progression;
    void InitProgression(int32_t AMax);
    void Progresser(int32_t AVariation);
    void TitreInfoProgression(const QString& ATexte);
    void AfficherProgression();
    void MasquerProgression();

    // --- options
    virtual bool LireOptions(const TProprietes& AProprietes);
    virtual bool EcrireOptions(TProprietes& AProprietes);
    TOptionsRapport& Options() { return *FOptions; }
    const TContexteGeneration& Contexte() const { return FContexte; }
    const TConvertisseurUnitesImp& Convertisseur() const { return FContexte.Convertisseur(); }

    // --- overridable answers
    virtual void GenererContenu(bool APageVide);
    virtual void ArchiverDocuments(TypeArchivesDocuments& ADocuments) { (void)ADocuments; }
    virtual void CreerArchives();
    virtual bool EstImpressionArchivee() { return false; }
    virtual double GetMargeMailevaEnCm() { return 1.3; }
    // The postal data of a letter's recipient; the base report has them with the recipient.
    virtual TypeDestinataireMaileva GetChampsIndividuMaileva(const TypeDestinataireImpressionCourrier& ADestinataire,
                                                             int32_t ACategorie, bool AAvecAdresse)
    {
        (void)ACategorie;
        (void)AAvecAdresse;
        return ADestinataire.ChampsMaileva;
    }
    virtual std::unique_ptr<QIODevice> GenererStreamPDFDocument(const TDocument& ADocument, bool APourArchivage);

    // --- page finishing
    void TerminerPage();
    void RecopierMassicotage();
    void NumeroterPages();

    // --- geometry for printables and targets
    TSize TaillePage() const { return FTaillePage; }
    void SetTaillePage(TSize AValeur) { FTaillePage = AValeur; }
    TSize TaillePapier() const { return FTaillePapier; }
    void SetTaillePapier(TSize AValeur) { FTaillePapier = AValeur; }
    TPoint OriginePage() const { return FOriginePage; }
    int32_t PosLigneLibreY() const { return FPosLigneLibreY; }
    TPoint PosBlocLibre() const { return FPosBlocLibre; }
    TReservationRectsNumeroPage& ReservationRectsNumeroPage() { return FReservationRectsNumeroPage; }
    const std::vector<std::unique_ptr<QPicture>>& ListePages() const { return FListePages; }
    bool EstApercu = false;
    bool EnCreationCourriersEnvoyes = false;

    // The maker's line at the foot of each page, with the year of the generation.
    QString LigneCopyright() const;
    // The header's right text: date and time, the page's number in its document, the base.
    QString TexteEnteteDroite() const;
    // The text written in a reserved rectangle for page i of n.
    QString TexteNumeroPage(int32_t ANumero, int32_t ANombre) const;

private:
    friend class TImprimable;
    void Enregistrer(TImprimable* AImprimable);
    void Desenregistrer(TImprimable* AImprimable);
    void MiseEnPage();
    void DebutPage();
    void ReinitialiserPositions();
    void SupprimerDernierePage();
    bool ImprimerSource(TSourceImprimable* ASource);
    void LibererBlocTenu(bool AEstResteVierge);
    TBlocImpression* DemanderBloc(TImprimable& AImprimable, TSize& ATaille, TypeOptionsBloc& AOptions);
    void DessinerEntete(TCanvas& ACanvas);
    void DessinerPied(TCanvas& ACanvas);
    void RestaurerSources(const std::vector<IInterface*>& AGardes);
    int32_t HauteurLigneCopyright() const;

    TBlocImpression FBloc;
    bool FBlocEstReserve = false;
    std::unique_ptr<QPicture> FMetafileTampon;
    std::unique_ptr<TCanvas> FCanvasTampon;
    TReservationRectsNumeroPage FReservationRectsNumeroPage;
    QPaintDevice* FPrinterHandle = nullptr;
    bool FGenerationEnCours = false;
    std::vector<TImprimable*> FImprimables;
    std::vector<TSourceImprimable*> FSourcesImprimable;
    TCibleRapport* FCibleCourante = nullptr;
    TypeCibleRapport FTypeCibleCourante = TypeCibleRapport::impCibleAucune;
    TListeCibleRapport FListeCibles;
    std::unique_ptr<TOptionsRapport> FOptions;
    TContexteGeneration FContexte;
    TImprimable* FImprimableCourant = nullptr;
    bool FPremierePage = false;
    std::vector<std::unique_ptr<QPicture>> FListePages;
    std::vector<std::unique_ptr<TCanvas>> FListeCanevasPages;
    TPoint FOriginePage, FOriginePourNouvellePage;
    TSize FTaillePage, FTaillePourNouvellePage, FTaillePapier;
    int32_t FHauteurReelPiedPage = 0;
    int32_t FHauteurPiedDePagePersonnalise = 0;
    TPoint FPosBlocLibre, FAnciennePosBlocLibre, FDernierePagePosBlocLibre{-1, -1};
    int32_t FPosLigneLibreY = 0, FAnciennePosLigneLibreY = -1, FDernierePagePosLigneLibreY = -1;
    TPrinterOrientation FSauvegardeOrientation;
    // layout state of one generation, shared by its sources
    bool FImprime = true, FVierge = true, FRenvois = false, FSupprimee = false;
    TBlocImpression* FBlocTenu = nullptr;
};
