#pragma once
// The delegation classes that streams re-create by class name: the parameter sets, then the
// authentication server's summaries. A start-up declaration of the module; the console also calls
// it before it reads its first stream.
void DeclarerClassesDelegation();
