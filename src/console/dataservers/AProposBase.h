#pragma once
// What a data server's loaded base is: its file under the product's name for its version, its
// identity card by section, and the last operations done on it (recorded in the base, and the
// imports reported since its creation). Everything is read once from the server as it opens.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/identite/InformationApplication.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <functional>

class QPainter;
class TVWButton;
class TVWListView;
class QLabel;

// The window's source; each operation is one remote call, errors go to the caller.
struct IGestionAProposBaseMD : virtual IInterface
{
    VW_INTERFACE(IGestionAProposBaseMD, "{3C8F1E27-5B4A-4D96-8A0E-7F21B6C94D58}")
    virtual QString NomBase(bool AComplet) = 0;
    virtual void InfosFichierBase(QString& ANomBase, int64_t& ATailleFichier, TDateTime& ADateDerniereModification,
                                  TypeVersion& AVersion) = 0;
    virtual TypeIdentite GetIdentiteBase() = 0;
    virtual QList<uint32_t> ListeDerniersRapportImports() = 0;
    virtual bool GetRapportDImportNumero(uint32_t ANumeroRapport, TypeRapportImportImpacteBase& ARapportImport) = 0;
    virtual QList<uint32_t> NumerosInfosBase() = 0;
    virtual TypeAffOperationBase GetAffOperationBase(uint32_t ANumero) = 0;
    virtual void GetDateOperationCreationBase(TDateTime& ADate) = 0;
};

// The base's size as the header shows it: bytes below 1024, else whole Ko rounded up.
QString TexteTailleBase(int64_t ATaille);
// A date and time in the locale's short form; " - " for 0.
QString TexteDateBase(TDateTime ADate);
// The operations list: the base's operations as the server gives them, then the imports later
// than the base's creation; most recent first, equal dates in that order.
QList<TypeAffOperationBase> ListerOperationsBase(IGestionAProposBaseMD* AGestion);
// The hint of a cell (columns 1 to 3) and whether it is forced.
QString HintOperationBase(const TypeAffOperationBase& AOperation, int32_t AColonne, bool& AForce);

// The identity card's sections and lines, as drawn.
struct TypeLigneCarteIdentite
{
    QString Section;   // the line of a section title when Libelle is empty
    QString Libelle;
    int32_t Nombre = 0;
};
QList<TypeLigneCarteIdentite> LignesCarteIdentite(const TypeIdentite& AIdentite);

// A zone drawn by its owner with QPainter.
class TZoneDessinAProposBase : public QWidget
{
public:
    explicit TZoneDessinAProposBase(QWidget* AOwner) : QWidget(AOwner) {}
    std::function<void(QPainter&)> OnDessin;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
};

class TAProposBase : public TVWSkinForm
{
    VW_CLASS(TAProposBase, TVWSkinForm)
public:
    TAProposBase(QObject* AOwner, IGestionAProposBaseMD* AGestion, IInformationApplication* AInformation);

    // Reads everything from the server (the window's show).
    void VWSkinFormArrondieShow();
    // The drawings; each returns the bottom of what it drew.
    int32_t DZoneEnteteCustomDraw(QPainter& APainter);
    int32_t DZCarteIdentiteCustomDraw(QPainter& APainter);

    TZoneDessinAProposBase* DZoneEntete() const { return FDZoneEntete; }
    TZoneDessinAProposBase* DZCarteIdentite() const { return FDZCarteIdentite; }
    TVWListView* ListeOperations() const { return FListeOperations; }
    QLabel* TitreDernieresOperations() const { return FTitreDernieresOperations; }
    TVWButton* BtnFermer() const { return FBtnFermer; }
    const QList<TypeAffOperationBase>& Operations() const { return FOperations; }
    // The header's texts as drawn: product, base, date, size.
    QStringList TextesEntete() const;
    // The card's lines as drawn.
    QStringList TextesCarte() const;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    RefPtr<IGestionAProposBaseMD> FGestion;
    RefPtr<IInformationApplication> FInformation;
    TZoneDessinAProposBase* FDZoneEntete = nullptr;
    TZoneDessinAProposBase* FDZCarteIdentite = nullptr;
    QWidget* FPanelHistoImport = nullptr;
    QLabel* FTitreDernieresOperations = nullptr;
    TVWListView* FListeOperations = nullptr;
    TVWButton* FBtnFermer = nullptr;
    QString FNomBase;
    int64_t FTaille = 0;
    TDateTime FDate = 0;
    TypeVersion FVersion;
    TypeIdentite FIdentite;
    int32_t FHauteurCarte = 0;
    bool FLu = false;
    QList<TypeAffOperationBase> FOperations;
};

// Shows the window modally for that source.
void AfficherAProposBase(IGestionAProposBaseMD* AGestion, IInformationApplication* AInformation);
