"""The battle AIs' graphs (docs/ai.md), which are named after their classes and so far all alike."""

# "IsRunning" starts true, so that an AI carries on after its graph has been rewound.
GRAPH = """<Graph>
  <Bool name="IsRunning" default="1"/> <Bool name="IsAlive" default="1"/> <Bool name="IsActing"/>
  <Bool name="SeeEnemy"/> <Bool name="EnemyInRange"/>
  <State name="Idle">
    <Hook type="AIState_Idle"/>
    <To state="Patrol" when="IsRunning"/>
  </State>
  <State name="Patrol">
    <Hook type="AIState_Patrol"/>
    <To state="Chase" when="SeeEnemy"/>
  </State>
  <State name="Chase">
    <Hook type="AIState_Chase"/>
    <To state="Patrol" when="not SeeEnemy"/>
    <To state="Attack" when="EnemyInRange"/>
  </State>
  <State name="Attack">
    <Hook type="AIState_Attack"/>
    <To state="Patrol" when="not SeeEnemy"/>
    <To state="Chase" when="not EnemyInRange"/>
  </State>
  <State name="Dead"><Hook type="AIState_Dead"/></State>
  <AnyState>
    <To state="Dead" when="not IsAlive"/>
    <To state="Idle" when="IsAlive and not IsRunning"/>
  </AnyState>
</Graph>
"""


def generate():
    for name in ("AI_MonsterNormal", "AI_Pet", "AI_PlayerNormal"):
        yield f"graphs/{name}.xml", GRAPH
