/* The C interface of the payroll integration host (hostfactory.so), for payroll programs written in any
 * language. docs/PayrollIntegration.md describes the requests and answers.
 *
 * Binding, in this order:
 *   1. dlopen hostfactory.so and call its export InitServiceFactory; stop when it answers 0.
 *   2. Find the record registered under KWO_KHD_CLASS through the OS layer's KwoFindGlobalClass (in
 *      libKwoOs.so, which the host has loaded: dlopen("libKwoOs.so", RTLD_NOLOAD | RTLD_NOW)).
 *   3. record->GetManager(&manager): one reference that the caller owns.
 *   4. manager->vtbl->DKDJEvent (khdId 1 to 11) or DKDJNetEvent (khdId 20), one request at a time.
 *   5. manager->vtbl->Release(manager); record->ReleaseManager(); UnServiceFactory(); dlclose.
 *
 * Texts are UTF-8 and NUL-terminated. An event stores into *answer a text that the host allocated, or
 * null when it wrote no answer; the caller frees it with the host's export KwoKhdFreeAnswer. The event's
 * result (1 or 0) is the operation's own: read the outcome from "success" of the answer.
 *
 * Any code in the process can bind the host and reach the agent's payees and the bureau under the
 * agent's name: the host serves its process, by design, and authenticates no caller. */
#ifndef KWO_KHD_MANAGER_ABI_H
#define KWO_KHD_MANAGER_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KWO_KHD_CLASS "_com.brannick.servcie.kwo.hostfactory"
#define KWO_KHD_MANAGER_IID "{4C348862-775E-4DCD-AC3F-5E49F0D71786}"

struct KwoKhdManager;

typedef struct KwoKhdManagerVtbl {
    uint32_t (*AddRef)(struct KwoKhdManager* self);
    uint32_t (*Release)(struct KwoKhdManager* self);
    int (*DKDJNetEvent)(struct KwoKhdManager* self, const char* request, char** answer);
    int (*DKDJEvent)(struct KwoKhdManager* self, const char* request, char** answer);
} KwoKhdManagerVtbl;

/* IKWO_KHD_Manager */
typedef struct KwoKhdManager {
    const KwoKhdManagerVtbl* vtbl;
} KwoKhdManager;

/* The factory callback record. */
typedef struct KwoKhdFactoryRecord {
    void (*GetManager)(KwoKhdManager** out);
    void (*ReleaseManager)(void);
} KwoKhdFactoryRecord;

/* Exports of hostfactory.so. */
typedef int (*KwoKhdInitServiceFactoryFn)(void);
typedef int (*KwoKhdUnServiceFactoryFn)(void);
typedef void (*KwoKhdFreeAnswerFn)(char* answer);

#ifdef __cplusplus
}
#endif

#endif
