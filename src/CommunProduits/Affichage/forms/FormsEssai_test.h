#pragma once
// What the form tests share: the monitors and the mouse they install, and a main form declared
// for one case.
#include "CommunProduits/Affichage/forms/ZoneDeTravail.h"
#include "application/FichePrincipale.h"

#include <QCoreApplication>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

// One monitor 1024 × 768 whose work area leaves a task bar of 28 pixels at the bottom, and
// optionally a second one at its right; the mouse where the case puts it.
class TEnvironnementFichesEssai
{
public:
    explicit TEnvironnementFichesEssai(bool ADeuxEcrans = false)
    {
        Ecrans() = {{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)}};
        if (ADeuxEcrans) Ecrans().append({QRect(1024, 0, 1280, 1024), QRect(1024, 0, 1280, 1000)});
        Souris() = QPoint(300, 200);
        FEcrans = DefinirFournisseurEcrans([] { return Ecrans(); });
        FSouris = DefinirFournisseurSouris([](QPoint& p) {
            if (!Souris()) return false;
            p = *Souris();
            return true;
        });
    }
    ~TEnvironnementFichesEssai()
    {
        DefinirFournisseurEcrans(FEcrans);
        DefinirFournisseurSouris(FSouris);
        DefinirFichePrincipale(nullptr);
        QCoreApplication::processEvents();
    }

    static QList<TEcranFiche>& Ecrans()
    {
        static QList<TEcranFiche> e;
        return e;
    }
    static std::optional<QPoint>& Souris()
    {
        static std::optional<QPoint> s;
        return s;
    }

private:
    TFournisseurEcrans FEcrans;
    TFournisseurSouris FSouris;
};
