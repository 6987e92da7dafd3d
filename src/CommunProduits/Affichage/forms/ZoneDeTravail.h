#pragma once
// Where forms may go: the monitors with their work areas and the mouse position, read from the
// platform or from what a test installs, and the placement arithmetic of the form base as
// functions of a work area.
#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdint>

struct TEcranFiche
{
    QRect Geometrie;
    QRect ZoneDeTravail;   // without the task bars and docks
};

// The monitors (QScreen::availableGeometry for the work areas) unless a test installed others.
QList<TEcranFiche> EcransFiches();
using TFournisseurEcrans = QList<TEcranFiche> (*)();
// Returns the previous one; nullptr restores the platform.
TFournisseurEcrans DefinirFournisseurEcrans(TFournisseurEcrans AFournisseur);

// False when the position cannot be read.
bool PositionSouris(QPoint& APosition);
using TFournisseurSouris = bool (*)(QPoint& APosition);
TFournisseurSouris DefinirFournisseurSouris(TFournisseurSouris AFournisseur);

// The cursor's width, by which a form opened at the mouse is shifted right.
constexpr int32_t LargeurCurseur = 32;

// The work area of the monitor that holds the rectangle's centre, else of the one it overlaps
// most, else of the first; an empty rectangle without monitor.
QRect ZoneDeTravailDe(const QRect& AFenetre);

// The top-left that keeps a form of that size at (x, y) inside the area, without resizing it.
QPoint DeplacerDansZone(const QSize& ATaille, const QPoint& ADestination, const QRect& AZone);
// The top-left that centres the size in the area.
QPoint CentrerDansZone(const QSize& ATaille, const QRect& AZone);
// The bounds brought inside the area: moved in, narrowed and lowered to it at most.
QRect RamenerDansZone(const QRect& AFenetre, const QRect& AZone);

// Fitting a form to its work area: what it is, what it becomes.
struct TEntreeAjustement
{
    QRect   Depart;
    QRect   Zone;
    bool    BarresPermises = true;
    bool    BarreHVisible = false;
    bool    BarreVVisible = false;
    int32_t PlageH = 0;
    int32_t PlageV = 0;
    QSize   Client;                  // the client size
    int32_t HauteurBarreH = 17;
    int32_t LargeurBarreV = 17;
    bool    Centree = false;         // placed by centring: not pushed back from the right or bottom
};

namespace DrapeauxAjustement {
constexpr uint8_t DeplaceeH = 1;    // bit 0
constexpr uint8_t DeplaceeV = 2;    // bit 1
constexpr uint8_t Retrecie = 4;     // bit 2
constexpr uint8_t Abaissee = 8;     // bit 3
} // namespace DrapeauxAjustement

struct TSortieAjustement
{
    QRect   Rect;
    uint8_t Drapeaux = 0;
    bool    DesactiverStyle = false;
    bool    MontrerBarreH = false;   // visible with the range PlageH, position 0
    bool    MontrerBarreV = false;
    int32_t PlageH = 0;
    int32_t PlageV = 0;
    bool    SupprimerBarreH = false;
    bool    SupprimerBarreV = false;
};

TSortieAjustement CalculerAjustement(const TEntreeAjustement& AEntree);
