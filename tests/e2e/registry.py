"""The scenarios of the end-to-end suite, one per behaviour. Each is a function that gets a freshly
started program (trainer.Trainer) and whether it subtracts, and fails with an AssertionError."""

SCENARIOS = []


def scenario(function=None, **environment):
    """Registers a scenario; keyword arguments are set in the program's environment, as a
    desktop sets QT_SCALE_FACTOR."""
    def register(scenario_function):
        scenario_function.environment = environment
        SCENARIOS.append(scenario_function)
        return scenario_function
    return register(function) if function else register
