#pragma once
// The preparation of letters sent through the postal-mail service: one PDF per letter kept as
// Base64 text, the recipients outside the available postage refused, the cost basis shown for
// confirmation, and one XML manifest per letter sent. The transfer to the service, the letters'
// identifiers and the history of what was sent belong to a descendant.
#include "printing/CibleRapportPDF.h"
#include "printing/DestinataireImpressionCourrier.h"

#include <QByteArray>
#include <QMap>
#include <map>
#include <utility>
#include <vector>

class TNoeudDOM;

enum class TypeAffranchissementMailevaVelloriaWorks : uint8_t {
    AMVW_LETTRE_GRAND_COMPTE, AMVW_ECOPLI_GRAND_COMPTE, AMVW_LETTRE_VERTE, AMVW_ECOPLI_ECONOMIQUE,
    AMVW_STD_LETTRE_PRIORITAIRE
};
QString LibelleAffranchissement(TypeAffranchissementMailevaVelloriaWorks AAffranchissement);

// The recipient's elements under ANoeudPere, in the record's order ("Pays" only when not empty).
void SaveToXMLNode(const TypeDestinataireMaileva& ADestinataire, TNoeudDOM ANoeudPere);

// A letter too thick for the standard envelope: more than five sheets, counting the address sheet
// added to a long or landscape letter.
bool EstGrandPliMaileva(int32_t ANombrePages, bool ARectoVerso, bool APaysage);

// Offered to the report, which calls it once the archives are made.
struct ICibleMaileva : virtual IInterface
{
    VW_INTERFACE(ICibleMaileva, "{5B0E2F7C-93A4-4C1D-8E6B-2D47A9F13C58}")
    virtual void ApresArchivage(IInterface* AProgression) = 0;
    virtual void CreerManifestes(const QString& AUtilisateur,
                                 const std::vector<std::pair<int32_t, TypeDestinataireImpressionCourrier>>& ALettres) = 0;
};

class TCibleRapportMailEva : public TAvecInterfaces<TCibleRapportPDF, ICibleMaileva>
{
    VW_CLASS(TCibleRapportMailEva, TCibleRapportPDF)
public:
    static constexpr int32_t RefusAccepte = 100;
    static constexpr int32_t RefusPays = 101;
    using TypeLettre = std::pair<int32_t, TypeDestinataireImpressionCourrier>;

    explicit TCibleRapportMailEva(TRapport* ARapport);
    ~TCibleRapportMailEva() override;
    void AfterConstruction() override;

    TOptionsCible* CreerOptions() override;
    TSize GetTailleZoneImprimable() override { return TCibleRapportImage::GetTailleZoneImprimable(); }
    bool Lancer() override;
    TOptionsCiblePDF& OptionsPDF() const override { return *FOptionsPDF; }

    // --- sending settings, the same for every letter
    bool EnCouleur() const { return FEnCouleur; }
    bool RectoVerso() const { return FRectoVerso; }
    bool PND() const { return FPND; }
    TypeAffranchissementMailevaVelloriaWorks Affranchissement() const { return FAffranchissement; }
    bool AjusterAffranchissement() const { return FAjusterAffranchissement; }
    bool AjoutPageDeGarde() const { return FAjoutPageDeGarde; }

    virtual int32_t NombreDestinataires() { return int32_t(FDestinatairesRetenus.size()); }
    virtual int32_t GenreIndividuDestinataire(int32_t I) { return FDestinatairesRetenus.at(size_t(I)).GenreIndividu; }
    virtual uint32_t NumeroRessourceDestinataire(int32_t I) { return FDestinatairesRetenus.at(size_t(I)).NumeroRessource; }
    virtual void GetIdentifiantPli(QString& AIdentifiant, const TypeLettre& ALettre, const TypeDestinataireMaileva& AChamps) = 0;
    virtual void SignalerRefus(const QString& AIdentifiant, int32_t AGenre) = 0;
    virtual void EnregistrerManifestes(const QMap<QString, QByteArray>& AManifestes) = 0;
    virtual bool Envoyer() = 0;
    virtual int32_t GetNumeroLettre(const TypeLettre& ALettre) = 0;
    virtual void GetNomLettre(QString& ANom, const TypeLettre& ALettre) = 0;
    // What prevents the sending, told in AMessage; false when something does.
    virtual bool VerifierEnvoi(QString& AMessage) = 0;
    virtual bool PeutEnvoyer();
    virtual void GetDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier>& ADejaEnvoyes) = 0;
    void ApresArchivage(IInterface* AProgression) override { (void)AProgression; }
    virtual bool EstEnvoiSilencieux() { return false; }

    void CreerManifestes(const QString& AUtilisateur, const std::vector<TypeLettre>& ALettres) override;
    // The manifest of one letter (UTF-8 XML).
    QByteArray Manifeste(const QString& AIdentifiant, int32_t ANumeroLettre, const QString& ANom, const QString& AUtilisateur,
                         const TypeDestinataireMaileva& AChamps, const QString& APdfBase64) const;

    // --- refusals
    void AjouterRefus(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t AGenre);
    std::vector<TypeDestinataireImpressionCourrier> GetRefus(int32_t AGenre) const;
    void ViderRefus() { FRefus.clear(); }
    int32_t NombreRefus() const;
    bool EstRefuse(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t& AGenre, bool& ATrouve) const;
    bool AccepterDestinataire(const TypeDestinataireImpressionCourrier& ADestinataire, int32_t& AGenre) const;
    int32_t NombrePaysage() const;
    int32_t NombreAvecPageDeGarde() const;
    QString TexteDejaEnvoyes(const std::vector<TypeDestinataireImpressionCourrier>& ADejaEnvoyes) const;
    QString TexteNonEnvoyes() const;

    const std::vector<TypeDestinataireImpressionCourrier>& DestinatairesRetenus() const { return FDestinatairesRetenus; }
    // The letters' PDFs in Base64, by recipient (the postal data completed); empty when dropped.
    const std::vector<std::pair<TypeDestinataireImpressionCourrier, QString>>& CourriersPDF() const { return FCourriersPDF; }

protected:
    bool FEnCouleur = false;
    bool FRectoVerso = false;
    bool FPND = false;
    TypeAffranchissementMailevaVelloriaWorks FAffranchissement = TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_VERTE;
    bool FAjusterAffranchissement = false;
    bool FAjoutPageDeGarde = false;

private:
    std::vector<TypeDestinataireImpressionCourrier> FDestinatairesRetenus;
    std::map<int32_t, std::vector<TypeDestinataireImpressionCourrier>> FRefus;
    std::unique_ptr<TOptionsCiblePDF> FOptionsPDF;
    std::vector<std::pair<TypeDestinataireImpressionCourrier, QString>> FCourriersPDF;
};
