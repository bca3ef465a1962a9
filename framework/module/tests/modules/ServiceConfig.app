# The framework's test modules, in load order.

[Modules]
fw_test_module_a.so
fw_test_module_b.so
