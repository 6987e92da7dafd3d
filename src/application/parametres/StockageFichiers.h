#pragma once
// Where the settings files' bytes are kept. The program keeps them on disk (TStockageDisque);
// a store held in memory (StockageFichiersMemoire_testsupport.h) runs the same readers and
// writers with no file system call, so that arbitrary contents can be tried by the thousand.
#include "core/ObjetInterfacable.h"
#include "core/TempsUtc.h"
#include <QByteArray>
#include <QString>

struct IStockageFichiers : virtual IInterface
{
    VW_INTERFACE(IStockageFichiers, "{C7649FA4-586E-41A5-8951-4275B0CB5BE8}")
    virtual bool Existe(const QString& AFichier) = 0;
    // False with the reason when the file cannot be read.
    virtual bool Lire(const QString& AFichier, QByteArray& AOctets, QString& AErreur) = 0;
    // The new content replaces the old one only once written whole; the folder is made.
    virtual bool Ecrire(const QString& AFichier, const QByteArray& AOctets) = 0;
    virtual bool Supprimer(const QString& AFichier) = 0;
    virtual bool Renommer(const QString& AFichier, const QString& ANouveauNom) = 0;
    // Fails when the copy exists.
    virtual bool Copier(const QString& AFichier, const QString& ACopie) = 0;
    // 0 when the file does not exist.
    virtual TDateTime DateModification(const QString& AFichier) = 0;
    // 0 when the file does not exist.
    virtual int64_t Taille(const QString& AFichier) = 0;
};

class TStockageDisque : public TAvecInterfaces<TObjetInterfacable, IStockageFichiers>
{
    VW_CLASS(TStockageDisque, TObjetInterfacable)
public:
    TStockageDisque() : inherited(true) {}
    bool Existe(const QString& AFichier) override;
    bool Lire(const QString& AFichier, QByteArray& AOctets, QString& AErreur) override;
    bool Ecrire(const QString& AFichier, const QByteArray& AOctets) override;
    bool Supprimer(const QString& AFichier) override;
    bool Renommer(const QString& AFichier, const QString& ANouveauNom) override;
    bool Copier(const QString& AFichier, const QString& ACopie) override;
    TDateTime DateModification(const QString& AFichier) override;
    int64_t Taille(const QString& AFichier) override;
};

// AStockage, or the disk when nil.
RefPtr<IStockageFichiers> StockageOuDisque(IStockageFichiers* AStockage);
