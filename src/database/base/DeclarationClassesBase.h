#pragma once
// The start-up declarations of the persisted base's classes that a server sends by name (the
// annex-data handler with its proxies, the verification reports), for a program that includes
// nothing else of the persisted base.
void DeclarerClassesSessionDeTravail();
void DeclarerClassesRapportsVerification();
// The modification commands a base journals and a server sends, re-created by name.
void DeclarerClassesNetBaseTrans();
