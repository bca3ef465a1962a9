# The code dictionary test module.

[Modules]
dict_test_module.so
