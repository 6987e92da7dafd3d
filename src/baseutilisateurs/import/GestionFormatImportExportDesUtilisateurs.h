#pragma once
// The saved import formats of the user-import screens: one XML file per format, named after the
// format in the manager's folder, whose root "IMPORT" holds the format's property tree. The
// files are read and written, and chosen in the open and save dialogs, through a file chooser.
#include "core/ObjetInterfacable.h"
#include "core/system/GUISystemeFichiers.h"
#include "serialisation/Proprietes.h"
#include <QRect>
#include <QString>

class QWidget;

struct ILectureFormatImportExport : virtual IInterface
{
    VW_INTERFACE(ILectureFormatImportExport, "{8E51C2A7-3F60-4D9B-A1C4-27D6E09B5F13}")
    // False, the tree untouched, when the file is missing, unreadable or not a format.
    virtual bool LireFormat(const QString& ANom, TProprietes& AProprietes) = 0;
};

struct IGestionFormatImportExport : virtual ILectureFormatImportExport
{
    VW_INTERFACE(IGestionFormatImportExport, "{2C94F0B6-7A18-4E53-9D2F-B0E6A83C4D71}")
    virtual bool ChargerFormat(const QString& ANom, TProprietes& AProprietes) = 0;
    // Never raises: a failure is shown to the user. Nothing is written without a tree.
    virtual void EcrireFormat(const QString& ANom, const TProprietes* AProprietes) = 0;
    virtual bool PeutEcrireFormat() = 0;
    // AParent and ARect: where the dialog opens, ignored here.
    virtual bool OuvrirFormat(QWidget* AParent, const QRect& ARect, QString& ANomFichier, TProprietes& AProprietes) = 0;
    virtual bool EnregistrerFormatSous(QWidget* AParent, const QRect& ARect, QString& ANomFichier) = 0;
};

class TGestionFormatImportExportDesUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionFormatImportExport, ILectureFormatImportExport>
{
    VW_CLASS(TGestionFormatImportExportDesUtilisateurs, TObjetInterfacable)
public:
    // AChemin: a format file's path (the last one used); its folder becomes the formats' folder.
    TGestionFormatImportExportDesUtilisateurs(IGUIChoixFichier* AChoixFichier, const QString& AChemin);

    bool LireFormat(const QString& ANom, TProprietes& AProprietes) override;
    bool ChargerFormat(const QString& ANom, TProprietes& AProprietes) override { return LireFormat(ANom, AProprietes); }
    void EcrireFormat(const QString& ANom, const TProprietes* AProprietes) override;
    bool PeutEcrireFormat() override { return true; }
    bool OuvrirFormat(QWidget* AParent, const QRect& ARect, QString& ANomFichier, TProprietes& AProprietes) override;
    bool EnregistrerFormatSous(QWidget* AParent, const QRect& ARect, QString& ANomFichier) override;

    const QString& Dossier() const { return FDossier; }
    // The file of a format: the path chosen (or remembered) for that name as it was written,
    // else the name with the extension, else a file of that name in another case.
    QString CheminFormat(const QString& ANom) const;
    // Where a format is written: the path chosen for that name, else as CheminFormat.
    QString CheminEcriture(const QString& ANom) const;
    // The extension of the formats the manager writes, and of the default format's file.
    static const QString ExtensionFormat;

    // The tree of a format file's bytes; false, the tree untouched, when they are not one.
    static bool LireOctets(const QByteArray& AOctets, TProprietes& AProprietes);
    static QByteArray EnOctets(const TProprietes& AProprietes);
    // A format file is a few kilobytes: anything much larger is not one.
    static constexpr int64_t TailleMaxFichier = 16 * 1024 * 1024;

private:
    static TypeDefinitionsFiltre Filtres();
    // The folder of a path with its final separator; empty for an empty path.
    static QString DossierDe(const QString& AChemin);
    QString CheminCompose(const QString& ANom) const;
    bool EstCheminChoisi(const QString& ANom) const;

    RefPtr<IGUIChoixFichier> FChoixFichier;
    QString FDossier;
    QString FCheminChoisi;
};
