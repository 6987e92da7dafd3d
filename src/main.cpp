// Program entry. Until the start modes are chosen from the command line, the console runs in
// the application object common to the product's programs: its start-up checks, then its main
// loop idling until the program is asked to stop.
#include "application/ApplicationCommuneVelloria.h"
#include "application/DeclarationClasses.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/DictionnaireExtensions.h"
#include "platform/StopSignals.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    // first, and kept until the process is gone: a stop asked for while the program starts or
    // ends is a request, never fatal
    const StopSignalHandler signauxArret(true);
    QApplication app(argc, argv);
    const RefPtr<IInformationApplication> identite = CreerInformationApplication();
    QApplication::setApplicationName(identite->GetNomApplication());
    QApplication::setApplicationVersion(identite->GetVersion().EnChaine());
    // before any stream is read: the classes re-created from their names
    DeclarerClassesLuesParNom();
    // the option sets load their files while the application initialises
    DeclarerFamillesOptions();
    // the interlocutors the console publishes are found through this manager
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionnaireInterlocuteurs::IID}, RefPtr<TGestionnaireInterlocuteurs>(NewObject<TGestionnaireInterlocuteurs>()).Get());
    // its destructor runs the early finalisers
    std::unique_ptr<TApplicationCommuneVelloria, FreeObjectDeleter> application(
        NewObject<TApplicationCommuneVelloria>(identite.Get(), nullptr));
    application->Execute();
    return 0;
}
