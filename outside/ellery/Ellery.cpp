// Ellery: the IPC library of the old-rules sub-application. The desk starts it after its database
// upgrade and stops it at the end. On this platform the old client's inter-process channel is not
// needed: the frame and the desk run in one process and talk by Qt events, so both exports do nothing.
// The library is kept so that an installation's layout and the desk's start sequence stay as they are.

extern "C" __attribute__((visibility("default"))) void StartIPCService() {}

extern "C" __attribute__((visibility("default"))) void StopIPCService() {}
