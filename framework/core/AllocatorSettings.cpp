// The settings jemalloc reads as a program of the project starts (MALLOC_CONF in the environment still
// adds to them). By default it keeps the pages a program frees for ten seconds, to hand them out again;
// a client that builds and drops a month's rows of a million payees stage after stage then holds what
// it freed in one stage on top of what the next one builds, some hundreds of megabytes that the
// machine's other programs (the local bureau among them) cannot have. Freed pages go back within tens
// of milliseconds, on a thread of jemalloc's own, so that the program's own threads do not wait for it.
extern "C" const char* const malloc_conf =
    "background_thread:true,max_background_threads:1,dirty_decay_ms:30,muzzy_decay_ms:0";
