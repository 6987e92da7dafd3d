#pragma once
// The language switcher: finds the language module through the ".lng" file beside the
// executable, decides the start-up language (command line, stored choice, the file's default),
// makes it the process's preferred language, may refresh the module from an HTTP(S) location,
// checks its version and attaches it to every module of the program. It also lists the offered
// languages with their names for the language-choice dialog.
#include "application/FichierLangue.h"
#include "application/ModulesProgramme.h"
#include "core/ResourceString.h"
#include "core/system/LanguesInterface.h"
#include <QList>
#include <QString>
#include <memory>

VW_RESOURCESTRING_EXTERNE(SModuleRessourceIntrouvable);

struct TypeDefinitionLangue
{
    TLangId IdLangue = 0;
    TLangId IdLangueNeutre = 0;
    bool SeuleLangueDeCetteLangueNeutre = false;
    QString Description;
    bool Actif = false;

    static TypeDefinitionLangue Create(TLangId AIdLangue, TLangId AIdLangueDemarrage);
};
using TypeDefinitionsLangues = QList<TypeDefinitionLangue>;

// The native name of a language, its first letter in capitals: the language alone when
// AParLangueSeule, else the language and the country. Raises the Windows error of
// "GetLocaleInfo" for an identifier that names no language.
QString DescriptionLangue(TLangId AIdLangue, bool AParLangueSeule);

class TModuleDeRessources
{
public:
    explicit TModuleDeRessources(const QString& ANomFichier);
    ~TModuleDeRessources();
    TModuleDeRessources(const TModuleDeRessources&) = delete;
    TModuleDeRessources& operator=(const TModuleDeRessources&) = delete;

    // The file loaded as data; with AAppelantProprietaire the caller takes the handle, and the
    // next call loads the file again. 0 when it does not load.
    ResourceModuleHandle Handle(bool AAppelantProprietaire);
    // Every module of the program gets its own load of the file as resource instance.
    void AttacherATousLesModules();
    // True when the local file is the one at ABase + its file name (same MD5 as the ".md5"
    // beside it) or was replaced by it. The new content replaces the file whole or not at all.
    bool MettreAJour(const QString& ABase);

private:
    QString FNomFichier;
    ResourceModuleHandle FDernierHandle = 0;
};

class TChangementDeLangue
{
public:
    // Reads "<executable>.lng" beside the executable, the switches "Locale" and
    // "MettreAJourDll" and the stored choice. Raises "Module de ressource introuvable".
    explicit TChangementDeLangue(const QString& ANomExecutable);

    // Refreshes, checks and attaches the module; true when attached.
    bool ChargerModuleDeRessources();

    const QString& NomFichierDll() const { return FNomFichierDll; }
    const QString& CheminMiseAJour() const { return FCheminMiseAJour; }
    const TypeDefinitionsLangues& DefinitionsLangues() const { return FDefinitionsLangues; }
    TLangId LangueDemarrage() const { return FLangueDemarrage; }

private:
    QString FNomFichierDll;
    QString FCheminMiseAJour;
    TypeDefinitionsLangues FDefinitionsLangues;
    TLangId FLangueDemarrage = 0;
    bool FSansMiseAJour = false;   // "MettreAJourDll" given with a value other than "faux"
};

// The process's switcher, made at the first call for the running executable (or the one set
// by DefinirExecutableChangementDeLangue); released with the translation dictionary.
TChangementDeLangue* GetChangementDeLangue();
void DefinirExecutableChangementDeLangue(const QString& ANomExecutable);
void LibererChangementDeLangue();
// What the resource-module loader calls.
bool ChargerModuleLangue();
TypeDefinitionsLangues GetDefinitionsLangues();

// The chosen language of an executable, under "Software\Velloria Works\Locales" of the current
// user (AMachine false) or of the machine.
void EnregistrerLangue(bool AMachine, const QString& ANomExecutable, TLangId AIdLangue);
bool LireLangueEnregistree(bool AMachine, const QString& ANomExecutable, TLangId& AIdLangue);
