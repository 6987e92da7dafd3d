#pragma once
// Settings files kept in memory: the readers and writers of the settings run on it without a
// file system call. Each write stamps the file with the next tick of its own clock, so that a
// change is seen as on disk.
#include "application/parametres/StockageFichiers.h"
#include <QHash>

class TStockageMemoire : public TAvecInterfaces<TObjetInterfacable, IStockageFichiers>
{
    VW_CLASS(TStockageMemoire, TObjetInterfacable)
public:
    TStockageMemoire() : inherited(true) {}

    bool Existe(const QString& AFichier) override { return FFichiers.contains(AFichier); }
    bool Lire(const QString& AFichier, QByteArray& AOctets, QString& AErreur) override
    {
        const auto f = FFichiers.constFind(AFichier);
        if (f == FFichiers.cend()) {
            AErreur = QStringLiteral("absent");
            return false;
        }
        AOctets = f->Octets;
        return true;
    }
    bool Ecrire(const QString& AFichier, const QByteArray& AOctets) override
    {
        FFichiers.insert(AFichier, {AOctets, ++FHorloge});
        return true;
    }
    bool Supprimer(const QString& AFichier) override { return FFichiers.remove(AFichier) > 0; }
    bool Renommer(const QString& AFichier, const QString& ANouveauNom) override
    {
        if (!FFichiers.contains(AFichier) || FFichiers.contains(ANouveauNom)) return false;
        FFichiers.insert(ANouveauNom, FFichiers.take(AFichier));
        return true;
    }
    bool Copier(const QString& AFichier, const QString& ACopie) override
    {
        if (!FFichiers.contains(AFichier) || FFichiers.contains(ACopie)) return false;
        FFichiers.insert(ACopie, FFichiers.value(AFichier));
        return true;
    }
    TDateTime DateModification(const QString& AFichier) override
    {
        const auto f = FFichiers.constFind(AFichier);
        return f == FFichiers.cend() ? 0 : TDateTime(f->Date);
    }
    int64_t Taille(const QString& AFichier) override { return FFichiers.value(AFichier).Octets.size(); }

    void Vider() { FFichiers.clear(); }
    QStringList Noms() const { return FFichiers.keys(); }

private:
    struct TypeFichier
    {
        QByteArray Octets;
        int64_t Date = 0;
    };
    QHash<QString, TypeFichier> FFichiers;
    int64_t FHorloge = 0;
};
