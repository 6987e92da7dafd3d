#include "application/parametres/StockageFichiers.h"
#include "core/system/Directory.h"
#include "core/system/File.h"
#include "core/text/FichierTexte.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool TStockageDisque::Existe(const QString& AFichier)
{
    return QFileInfo::exists(AFichier);
}

bool TStockageDisque::Lire(const QString& AFichier, QByteArray& AOctets, QString& AErreur)
{
    QFile f(AFichier);
    if (f.open(QIODevice::ReadOnly)) {
        AOctets = f.readAll();
        if (f.error() == QFileDevice::NoError) return true;
    }
    AOctets.clear();
    AErreur = f.errorString();
    return false;
}

bool TStockageDisque::Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    TDirectory::CreateDirectory(QFileInfo(AFichier).path());
    // Through a temporary file and a rename: a writer stopped half-way leaves the old content.
    QSaveFile f(AFichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(AOctets) != AOctets.size() || !f.flush()) return false;
    if (DetailFichierTexte::GAvantRemplacement) DetailFichierTexte::GAvantRemplacement();
    return f.commit();
}

bool TStockageDisque::Supprimer(const QString& AFichier)
{
    return QFile::remove(AFichier);
}

bool TStockageDisque::Renommer(const QString& AFichier, const QString& ANouveauNom)
{
    return QFile::rename(AFichier, ANouveauNom);
}

bool TStockageDisque::Copier(const QString& AFichier, const QString& ACopie)
{
    return TFile::DoCopy(AFichier, ACopie, false);
}

TDateTime TStockageDisque::DateModification(const QString& AFichier)
{
    return QFileInfo::exists(AFichier) ? TFile::LastWriteTime(AFichier) : 0;
}

int64_t TStockageDisque::Taille(const QString& AFichier)
{
    return QFileInfo(AFichier).size();
}

RefPtr<IStockageFichiers> StockageOuDisque(IStockageFichiers* AStockage)
{
    if (AStockage) return RefPtr<IStockageFichiers>(AStockage);
    return RefPtr<IStockageFichiers>(NewObject<TStockageDisque>());
}
