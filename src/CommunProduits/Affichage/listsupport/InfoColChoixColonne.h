#pragma once
// The column of the column chooser's two lists (the available columns and the displayed ones):
// each row stands for one column of the list being customised and is painted from that
// column's descriptor as the chooser reports it: picture or glyph, colour swatch or palette
// picture, short or long title coloured for hidden and always-visible columns, Sigma pictures
// for columns that can be grouped, and the picture of the group level a column holds.
#include "CommunProduits/Affichage/drawing/DescriptifColonne.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/Interface.h"
#include "serialisation/options/ListeTransfert.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TVWPngImage;

// What the chooser tells its columns.
struct IFicheCPChoixColonne : virtual IInterface
{
    VW_INTERFACE(IFicheCPChoixColonne, "{5C0E7A92-3B4D-4F18-9E61-2A7D8C0B4E35}")
    // The number of group levels chosen.
    virtual int32_t GetNombreCumuls() = 0;
    // The largest number of group levels the customised list allows; 0: no grouping.
    virtual int32_t GetNombreCumulsMax() = 0;
    // The name of the column at row ARow of the zone's list.
    virtual QString GetNomColonne(TypeListeSelection AZone, int32_t ARow) = 0;
    // The names of the columns used as group levels, in order.
    virtual QStringList GetColonnesCumulees() = 0;
    virtual const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() = 0;
    // True: the group levels are the displayed columns flagged Cumulee, in their own order;
    // False: the first displayed columns.
    virtual bool GetCumulSelonColonnesCumulees() = 0;

    // What the list panel asks of it, in the panel's order. AGroupesMax 0 hides the group-level
    // settings.
    virtual void Initialiser(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreCumulables,
                             const QString& ACaption, bool AOption, int32_t ANombreCumuls, int32_t ANombreCumulsMax,
                             bool AAvecTitreCourt) = 0;
    virtual void AfficherBoutonLargeursParDefaut(std::function<void()> AClic) = 0;
    // Nil: nothing to decorate.
    virtual void SetDecorateur(IDecorateurChoixColonne* ADecorateur) = 0;
    // Runs the window's modal loop; mrOk (1) when the user confirmed.
    virtual int32_t ShowModal() = 0;
    // The columns as the user left them: name and shown, in order.
    virtual QList<QPair<QString, bool>> GetListeColonnes() = 0;
    // The window goes once the pending messages are handled.
    virtual void Liberer() = 0;
};

// The chooser's maker, which the forms register in the extensions dictionary.
struct IInstanciateurFicheChoixColonne : virtual IInterface
{
    VW_INTERFACE(IInstanciateurFicheChoixColonne, "{3B9E5F21-7C4A-4D86-8E12-6F0A9B3C5D47}")
    // A chooser owned by the form AOwner (nil: the main form).
    virtual RefPtr<IFicheCPChoixColonne> CreerFicheChoixColonne(QWidget* AOwner) = 0;
};

class TInfoColonneChoixColonne : public TAbstractInfoColonne
{
public:
    static constexpr int32_t NombreImagesNiveaux = 10;

    TInfoColonneChoixColonne(IFicheCPChoixColonne* AFicheCP, TypeListeSelection AZone, const QString& ANom,
                             const QString& ATitre, int32_t ALargeur);
    ~TInfoColonneChoixColonne() override;

    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

    TypeListeSelection Zone() const { return FZone; }
    // The picture of group level ALevel (1..10) once loaded; nil before.
    const TVWPngImage* ImageNiveau(int32_t ALevel) const;

private:
    // Loaded on first use: the first of the six frames of its strip.
    const TVWPngImage* ChargerImageNiveau(int32_t ALevel);

    TypeListeSelection FZone;
    RefPtr<IFicheCPChoixColonne> FFicheCPChoixColonne;
    const TVWPngImage* FImageSigma = nullptr;          // the image cache's
    const TVWPngImage* FImageSigmaInactif = nullptr;
    const TVWPngImage* FImgCouleur = nullptr;
    std::array<std::unique_ptr<TVWPngImage>, NombreImagesNiveaux> FImageDeployer;   // owned
};
