# The test modules, in load order.

[Params]
Site = ravelin-tests

[Modules]
ravelin_test_module_a.so | Greeting=Hi;
ravelin_test_module_b.so
