#pragma once
// Where a report's pages go: the targets' base, which registers each finished page with its
// documents, the table of one target per kind, and the image target, whose pages have the size
// of a document format rather than of a printer's paper.
#include "core/ObjetInterfacable.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "printing/ListeDocuments.h"
#include "printing/OptionsImpression.h"

#include <QPicture>
#include <array>
#include <memory>

class QPainter;
class TCanvas;
class TRapport;

// The e-mail, calendar, publication and electronic-signature kinds have no target class.
enum class TypeCibleRapport : uint8_t {
    impCibleAucune, impCibleImprimante, impCibleMail, impCiblePDF, impCibleICAL, impCiblePublication,
    impCibleMaileva, impCibleSignatureElectronique
};
constexpr int32_t NbTypesCibleRapport = 8;

class TCibleRapport : public TObjetInterfacable
{
    VW_CLASS(TCibleRapport, TObjetInterfacable)
public:
    explicit TCibleRapport(TRapport* ARapport);
    ~TCibleRapport() override;
    // The options come from CreerOptions, which a constructor cannot dispatch.
    void AfterConstruction() override;

    TRapport* Rapport() const { return FRapport; }
    TOptionsCible& OptionsCible() const { return *FOptionsCible; }
    TListeDocuments& Documents() const { return *FDocuments; }

    virtual TOptionsCible* CreerOptions() = 0;
    virtual void GetTaillePapier(TSize& ATaille);
    virtual void FinGeneration() {}
    virtual TSize GetTailleZoneImprimable() { return {}; }
    virtual void EnregistrerPage(int32_t ANumeroPage);
    virtual bool GetAvecMargesMaileva() { return FAvecMargesMaileva; }
    virtual void LireOptions(const TProprietes& AProprietes) { FOptionsCible->LireProps(AProprietes); }
    virtual void EcrireOptions(TProprietes& AProprietes) { FOptionsCible->EcrireProps(AProprietes); }
    // The caller owns the converter.
    virtual std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur();
    // A recorded page and the canvas that draws into it; nothing from the base.
    virtual void CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas);
    virtual void RelireParametres(bool& AFormatPapierChange) { (void)AFormatPapierChange; }
    virtual void DebutGeneration() {}
    virtual void ChangerOrientation(TPrinterOrientation AOrientation) { (void)AOrientation; }
    virtual void GenererApercu();
    virtual void LibererApercu();
    virtual bool Lancer() = 0;
    virtual bool EstNoirEtBlanc() { return false; }
    virtual bool AvecLisibiliteNoirEtBlanc() { return false; }

    void SetAvecMargesMaileva(bool AValeur);

protected:
    void AppliquerMargesMaileva();

    TRapport* FRapport;
    std::unique_ptr<TOptionsCible> FOptionsCible;
    std::unique_ptr<TListeDocuments> FDocuments;
    bool FAvecMargesMaileva = false;
};

// One target per kind; owns what it holds.
class TListeCibleRapport
{
public:
    TListeCibleRapport() = default;
    ~TListeCibleRapport() { Vider(); }
    TListeCibleRapport(const TListeCibleRapport&) = delete;
    TListeCibleRapport& operator=(const TListeCibleRapport&) = delete;

    void AjouterCible(TCibleRapport* ACible, TypeCibleRapport ATypeCible);
    TCibleRapport* GetCibleRapport(TypeCibleRapport ATypeCible) const;
    void Vider();

private:
    std::array<TCibleRapport*, NbTypesCibleRapport> FListe{};
};

// Pages of a document format; produces nothing by itself (the PDF targets build on it).
class TCibleRapportImage : public TCibleRapport
{
    VW_CLASS(TCibleRapportImage, TCibleRapport)
public:
    explicit TCibleRapportImage(TRapport* ARapport);

    TOptionsCibleImage& Options() const;
    TSize Resolution() const;
    bool AvecImprimante() const { return FAvecImprimante; }

    TOptionsCible* CreerOptions() override;
    void GetTaillePapier(TSize& ATaille) override;
    TSize GetTailleZoneImprimable() override;
    std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
    void CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas) override;
    void RelireParametres(bool& AFormatPapierChange) override;
    void DebutGeneration() override;
    void ChangerOrientation(TPrinterOrientation AOrientation) override;
    bool Lancer() override { return false; }

    // The screen's pixels per inch the document sizes are given in; the platform's unless set
    // (tests set 96).
    static void DefinirResolutionEcran(TSize AResolution);
    static TSize ResolutionEcran();

private:
    bool FAvecImprimante;
};

// A page recorded at the target's resolution, its size kept as its bounding rectangle.
std::unique_ptr<QPicture> NouvellePageEnregistree(TSize ATaille);
// Replays a recorded page pixel for pixel: the painter would otherwise scale it from the
// picture's nominal resolution to its device's.
void RejouerPageEnregistree(QPainter& APainter, const QPicture& APage, QPoint AOrigine = {});
