#pragma once
// The tab "Voir les connexions" of the security page: the addresses that reached the server
// lately, suspended or not, how often they were suspended; a refresh and the release of the
// suspended addresses, both asked of the page.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "sessions/types/IPPosteConnecte.h"

#include <functional>
#include <memory>

class QLabel;
class TGestionCacheParametresSecurite;
class TVWButton;
class TVWSkinListe;

// The time of a station's last event: its server's tick count (milliseconds since that machine
// booted) read against this machine's boot clock; empty for a server of another machine, whose
// clock the console cannot know.
QString TexteHeurePosteConnecte(int64_t ATick, bool AServeurLocal);
// Milliseconds since this machine booted (CLOCK_BOOTTIME).
int64_t TickDepuisDemarrageMs();

class TFrameCP_PanneauControleSecuriteClientServeur;

class TInfoColonneOkTSortedStringListIPPosteConnecte : public TVWInfoColonneClientGraphique
{
public:
    TInfoColonneOkTSortedStringListIPPosteConnecte(TVWSkinListe* AListe, TFrameCP_PanneauControleSecuriteClientServeur* AFrame,
                                                   int32_t AColonne);
    void DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;
    void DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState) override;

    TFrameCP_PanneauControleSecuriteClientServeur* FFrame;
    int32_t FColonne;
};

class TFrameCP_PanneauControleSecuriteClientServeur : public TVWSkinFrame
{
    VW_CLASS(TFrameCP_PanneauControleSecuriteClientServeur, TVWSkinFrame)
public:
    static inline const char* const NomsColonnes[4] = {"ColPosteconnecteHeure", "ColPosteconnecteIP", "ColPosteconnecteEtat",
                                                       "ColPosteconnecteNbSusp"};

    explicit TFrameCP_PanneauControleSecuriteClientServeur(QWidget* AOwner);
    ~TFrameCP_PanneauControleSecuriteClientServeur() override;

    void ChargerDepuisCache(TGestionCacheParametresSecurite* ACache);
    // Empties the table and adds every row but those the main order refuses (an address and a
    // machine given before) and the anonymous row of an address shared with exactly one named
    // machine.
    void RemplirTable(const TArrayIPPosteConnecte& ARows);
    // The same rows by the table's own operations: every row created, in the main order, then
    // the anonymous rows deleted (for addresses longer than sixteen bytes, and as a reference).
    void RemplirTableParSuppressions(const TArrayIPPosteConnecte& ARows);
    void InitialiserListe();
    void ActualiserTitre();
    int32_t NombreEnregistremenIPDansListeIPPosteConnecte(const TypeIPPosteConnecte& ARow) const;
    void AfficherListe(bool AAffiche);
    // 1 by time, 2 by address, 3 suspended, 4 suspensions.
    void SetIndexTri(uint8_t AIndex) { IndexTri = AIndex; }

    // The rows in the order of IndexTri, and what a cell shows.
    QList<TypeIPPosteConnecte> Lignes() const;
    struct TypeCellule
    {
        QString Texte;
        bool Gras = false;
        bool Italique = false;
        bool Rouge = false;      // text
        bool FondRouge = false;  // background
    };
    TypeCellule Cellule(int32_t ARang, int32_t AColonne) const;

    void OkTSpeedButtonRafraichirClick(QObject* ASender = nullptr);
    void VWbsSkinButtonViderListeIPSuspendues1Click(QObject* ASender = nullptr);

    std::function<void()> SurRafraichir;
    std::function<void()> SurViderListeIPSuspendues;
    // A server of this machine: its tick counts give times.
    bool ServeurLocal = false;
    bool ModeDebug = false;

    std::unique_ptr<TXiIPPosteConnecte, FreeObjectDeleter> Table;
    uint8_t IndexTri = 1;
    int32_t NiveauSecurite = 1;

    QLabel* LabelDerniereConnexion = nullptr;
    TVWButton* OkTSpeedButtonRafraichir = nullptr;
    QLabel* LabelIPPosteConnecte = nullptr;
    TVWSkinListe* OkTSortedStringListIPPosteConnecte = nullptr;
    TVWButton* VWbsSkinButtonViderListeIPSuspendues1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void OkTSortedStringListIPPosteConnecteResize();
};
