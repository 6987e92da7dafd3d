/*
 * Keeps the last text recorded under each key and hands a text to the derived class's Montrer only
 * once it is in the table.
 */
#include "application/AfficheurTrace.h"

#include "application/GestionRapportErreur.h"

TAfficheurTrace::TAfficheurTrace() : TAvecInterfaces<TObjetInterfacable, IAfficheurTrace>(true) {}

void TAfficheurTrace::Afficher(const QString& AEntete, const QString& ATexte, const QString& ACle,
                               bool ASeulementSiModifie, uint8_t AMode)
{
    // Returns before the table is touched: a text dropped while suspended still counts as a change
    // when it comes again after Reprendre.
    if (FSuspension != 0) return;
    QString ancien;
    if (ASeulementSiModifie) {
        const auto it = FTextes.constFind(ACle);
        if (it != FTextes.constEnd()) {
            if (*it == ATexte) return;
            ancien = *it;
        }
    }
    FTextes.insert(ACle, ATexte);
    Montrer(AEntete, ATexte, ancien, AMode);
}

void TAfficheurTrace::AfficherResultat(const QString& AEntete, IResultat* AResultat, const QString& ACle,
                                       bool ASeulementSiModifie, uint8_t AMode)
{
    Afficher(AEntete, MessageResultatAvecDetail(AResultat), ACle, ASeulementSiModifie, AMode);
}
