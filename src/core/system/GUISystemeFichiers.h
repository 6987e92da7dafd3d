#pragma once
// File and folder choosers as the screens reach them, and the file-type filters they offer.
// The filter text is the platform's form: caption and patterns, all separated by "|".
#include "core/Interface.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct TypeDefinitionFiltre
{
    QString Titre;               // the type's caption
    QString Extension;           // with its dot: ".xml"
    QString TitreRegroupement;   // caption of a group of types; empty when none

    static TypeDefinitionFiltre Create(const QString& ATitre, const QString& AExtension,
                                       const QString& ATitreRegroupement = QString());
    void Init(const QString& ATitre, const QString& AExtension, const QString& ATitreRegroupement = QString());
};

struct TypeDefinitionsFiltre
{
    QList<TypeDefinitionFiltre> FDefinitions;   // in order
    bool FAvecFiltreTous = false;               // offer an entry for all the types

    static TypeDefinitionsFiltre Create(const QList<TypeDefinitionFiltre>& ADefinitions, bool AAvecFiltreTous);
    int32_t NombreFiltres() const { return int32_t(FDefinitions.size()); }
    // Out of range: an empty definition.
    TypeDefinitionFiltre Get(int32_t AIndex) const;

    // Pairs of a caption and its patterns, "|" between all: the entry for all the types (when
    // asked and there are two types at least), then each group at its first type, then each type.
    QString ConstruireChaineFiltre() const;
    // The entry for all the types, when ConstruireChaineFiltre gives one.
    bool TryContruireFiltreTous(TypeDefinitionFiltre& ADefinition) const;
    // The first definition of that extension (case ignored) moves to the front, the others
    // keeping their order.
    void MettreEnPremierLExtension(const QString& AExtension);
    // The same entries as ConstruireChaineFiltre, as name filters of Qt's file dialogs.
    QStringList ConstruireFiltresQt() const;
};

// A filter text of the platform's form as name filters of Qt's file dialogs ("Caption (*.a *.b)"),
// one for each pair and in the same order. The patterns of a pair are separated by ";"; a caption
// that already ends with its patterns in brackets is not given them twice. An odd last item (a
// caption without patterns) is dropped.
QStringList ConvertirFiltreQt(const QString& AChaineFiltre);

// Both implementations (this machine's dialogs, a remote server's explorer) keep one contract.
// Paths are full paths on the machine where the file lies.
struct IGUIChoixFichier : virtual IInterface
{
    VW_INTERFACE(IGUIChoixFichier, "{C58937EB-4F8B-400F-88D7-1285A3A1241B}")
    // True and the chosen full path in ANomFichier when validated; the name unchanged otherwise.
    // AOption: the result in its UNC form. ARepertoireInitial serves when the proposed name has no
    // folder. AFichiersCaches: show hidden files (the remote chooser only).
    virtual bool ChoisirFichier(QString& ANomFichier, bool AOption, const QString& ATitre, const QString& ALibelleBouton,
                                const QString& ARepertoireInitial, const QString& AExtension,
                                const TypeDefinitionsFiltre& AFiltres, bool AFichiersCaches = false) = 0;
    // AOption: whether the file may be written (it may not exist yet).
    virtual bool FichierExiste(const QString& ANomFichier, bool AOption) = 0;
    // The whole file; false when it cannot be read.
    virtual bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) = 0;
    // As ChoisirFichier for a file to write: asks before an existing file is replaced.
    virtual bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre,
                                              const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                              const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) = 0;
    // The whole file; creates its folder first. True on success. AProprietaireSeul: a file that may
    // hold a secret, readable by its owner only from its first byte (on this machine; a server
    // keeps its own files as it keeps them).
    virtual bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool AProprietaireSeul) = 0;
};

struct IGUIChoixRepertoire : virtual IInterface
{
    VW_INTERFACE(IGUIChoixRepertoire, "{2FFB6BE1-86E4-446E-A651-282CC3381B07}")
    // AOption: the result in its UNC form.
    virtual bool ChoisirRepertoire(QString& AChemin, bool AOption, const QString& ATitre,
                                   const QString& ALibelleBouton) = 0;
    // The folder exists and, when asked, a file can really be created in it.
    virtual bool RepertoireValide(const QString& AChemin, bool AAvecDroitEcriture) = 0;
    // Shows the folder that holds AChemin in a file explorer.
    virtual void OuvrirExplorateur(const QString& AChemin) = 0;
};

struct IGUISystemeFichiersADistance : virtual IInterface
{
    VW_INTERFACE(IGUISystemeFichiersADistance, "{9A5A8F59-2A24-4A18-94CA-6F50F1058065}")
    // The folder the remote choosers start from.
    virtual void SetDernierRepertoire(const QString& AChemin) = 0;
    // What the following calls target on the server (empty: the administered server itself).
    virtual void SetCible(const QString& ACible) = 0;
};
