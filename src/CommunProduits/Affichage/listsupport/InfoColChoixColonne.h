#pragma once
// The column of the column chooser's two lists (the available columns and the displayed ones):
// each row stands for one column of the list being customised and is painted from that
// column's descriptor as the chooser reports it: picture or glyph, colour swatch or palette
// picture, short or long title coloured for hidden and always-visible columns, Sigma pictures
// for columns that can be grouped, and the picture of the group level a column holds.
#include "CommunProduits/Affichage/drawing/DescriptifColonne.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/listsupport/UtilitaireAffichageColonne.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/Interface.h"
#include "core/containers/TypeListe.h"
#include "serialisation/options/ListeTransfert.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TVWPngImage;

// The column chooser window, as its callers and its lists' columns see it (in slot order).
struct IFicheCPChoixColonne : virtual IInterface
{
    VW_INTERFACE(IFicheCPChoixColonne, "{5C0E7A92-3B4D-4F18-9E61-2A7D8C0B4E35}")
    // Loads the columns and builds the window. ANombreCumulsMax 0 hides the group-level settings.
    virtual void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                                     int32_t ANombreColonnesCumulables, const QString& ACaption, bool AAvecZeroCumul,
                                     int32_t ANombreCumuls, int32_t ANombreCumulsMax, bool AAvecLibelleCourt) = 0;
    // Shows the default-widths button, which runs AClic.
    virtual void AfficherBoutonLargeursParDefaut(std::function<void()> AClic) = 0;
    // Nil is ignored.
    virtual void SetDecorateur(IDecorateurChoixColonne* ADecorateur) = 0;
    virtual void LibererDecorateur() = 0;
    virtual void Reinitialiser() = 0;
    // True: the group levels are the displayed columns flagged Cumulee, wherever they are.
    virtual void SetCumulLibre(bool AValeur) = 0;
    virtual void SetAvecSurcolonnes(bool AValeur) = 0;
    virtual void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>& ASurcolonnes, bool AAvecSurcolonnes) = 0;
    // Every column once in display order, True for the displayed ones; answers how many are.
    virtual int32_t GetColonnes(QList<QPair<QString, bool>>& AColonnes) = 0;
    virtual void GetNomsAffiches(TypeListe<QString>& ANoms) = 0;
    // The descriptors with their new rank, visibility and group level.
    virtual void GetDescripteurs(std::vector<TypeDescriptifColonne>& ADescripteurs) = 0;
    // The number of group levels chosen.
    virtual int32_t GetNombreCumuls() = 0;
    // The largest number of group levels the customised list allows; 0: no grouping.
    virtual int32_t GetNombreCumulsMax() = 0;
    virtual bool GetOrdreFixe() = 0;
    // The name of the column at row ARow (from 1) of the zone's list.
    virtual QString GetNomColonne(TypeListeSelection AZone, int32_t ARow) = 0;
    // The names of the columns used as group levels, level 1 first.
    virtual QStringList GetColonnesCumulees() = 0;
    virtual const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() = 0;
    // Runs the window's modal loop: 1 (mrOk) when confirmed, 2 when cancelled.
    virtual int32_t ShowModal() = 0;
    virtual bool GetCumulLibre() = 0;
};

// The chooser's maker, which the graphical application registers in the extensions dictionary.
// The window answered lives as long as references to it do.
struct IInstanciateurFicheChoixColonne : virtual IInterface
{
    VW_INTERFACE(IInstanciateurFicheChoixColonne, "{3B9E5F21-7C4A-4D86-8E12-6F0A9B3C5D47}")
    // A chooser owned by the form AOwner (nil: the main form).
    virtual RefPtr<IFicheCPChoixColonne> Instancier(QWidget* AOwner) = 0;
    // The same with one row per source of columns made on demand.
    virtual RefPtr<IFicheCPChoixColonne> InstancierDynamique(
        QWidget* AOwner, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>& AUtilitaires) = 0;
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
